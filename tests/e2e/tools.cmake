# Tools end to end under tmux: a tool run through the restart chain and one kept in memory.
add_test(NAME e2e_tools COMMAND ${CMAKE_CURRENT_LIST_DIR}/tools.sh)
set_tests_properties(e2e_tools PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
