# kz_main under tmux: main screen, the System menu frozen, "x" quits, the freeze survives.
add_executable(shell_fresh_home ${CMAKE_CURRENT_LIST_DIR}/shell_fresh_home.cpp)
target_link_libraries(shell_fresh_home PRIVATE settings_block)
add_test(NAME e2e_shell
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/shell.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home>)
set_tests_properties(e2e_shell PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
