# kz_main's Directory Tree and Files windows under tmux: moving, opening, tagging, order,
# and the tree kept across a restart.
add_test(NAME e2e_files
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/files.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_files PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
