# kz_main's tagged delete of long-named files by the short names it shows, under tmux.
add_test(NAME e2e_short_names
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/short_names.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_short_names PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
