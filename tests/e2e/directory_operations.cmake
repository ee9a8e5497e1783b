# kz_main's Directory menu under tmux: a tree copy with files, new, rename, kill and
# empty, each checked on the host folders.
add_test(NAME e2e_directory_operations
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/directory_operations.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_directory_operations PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
