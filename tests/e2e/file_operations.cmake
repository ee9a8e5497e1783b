# kz_main's file commands under tmux: copy and move through the Copy to menu, delete,
# rename and an attribute, each checked on the host folder.
add_test(NAME e2e_file_operations
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/file_operations.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_file_operations PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
