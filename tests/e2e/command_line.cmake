# The DOS command line under tmux: a typed command runs through the restart chain with its
# PAUSE, and the restarted shell shows it on the stack.
add_test(NAME e2e_command_line COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line.sh)
set_tests_properties(e2e_command_line PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
