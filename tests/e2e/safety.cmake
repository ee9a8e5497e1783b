# Safety mode and the tool list end to end under tmux: the list opens and closes, safety
# mode refuses a command, survives a restart of the shell and turns off with its password.
add_test(NAME e2e_safety COMMAND ${CMAKE_CURRENT_LIST_DIR}/safety.sh)
set_tests_properties(e2e_safety PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
