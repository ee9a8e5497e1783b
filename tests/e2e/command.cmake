# doscmd under tmux: the prompt, CP437 output as UTF-8, PAUSE reading one key raw, and
# a batch file holding the alternate screen.
add_test(NAME e2e_command
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/command.sh $<TARGET_FILE:doscmd>)
set_tests_properties(e2e_command PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
