# The to-do list under tmux: stored items shown sorted, one added, the file written back.
add_test(NAME e2e_todo COMMAND ${CMAKE_CURRENT_LIST_DIR}/todo.sh)
set_tests_properties(e2e_todo PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
