# The tool editor end to end under tmux: a new tool built and saved, then opened again.
add_test(NAME e2e_editor COMMAND ${CMAKE_CURRENT_LIST_DIR}/editor.sh)
set_tests_properties(e2e_editor PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
