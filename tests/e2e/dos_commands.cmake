# DOS commands under tmux: FIND, XCOPY and DIR typed on the shell's command line, and a
# tool that branches on CHOICE's errorlevel to FIND.
add_test(NAME e2e_dos_commands COMMAND ${CMAKE_CURRENT_LIST_DIR}/dos_commands.sh)
set_tests_properties(e2e_dos_commands PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
