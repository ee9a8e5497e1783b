# Deleting into the trash and UNDELETE under tmux, with a trash of the test's own.
add_test(NAME e2e_trash
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/trash.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_trash PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
