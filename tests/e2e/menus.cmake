# kz_main's System menu under tmux: labels that show their settings as they are now, the
# freeze label in upper hotkey mode across a restart, the rows command on 25 rows.
add_test(NAME e2e_menus
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/menus.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_menus PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
