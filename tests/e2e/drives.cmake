# kz_main's drive prompt and bookmarks under tmux, over two drives and a restart.
add_test(NAME e2e_drives
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/drives.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_drives PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
