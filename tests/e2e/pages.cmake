# The page windows end to end under tmux: a G line's page shown at once, Alt+Enter on a tool.
add_test(NAME e2e_pages COMMAND ${CMAKE_CURRENT_LIST_DIR}/pages.sh)
set_tests_properties(e2e_pages PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
