# kz_main under tmux on folders the host changes beneath it: replaced and vanished entries,
# links and 2,000 files under a kill, a trash that cannot be used.
add_test(NAME e2e_shell_host_entries
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/shell_host_entries.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_shell_host_entries PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
