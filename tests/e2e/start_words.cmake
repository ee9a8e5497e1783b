# The words of ZEPH.BAT under tmux: "x" and a tool name run the tool at once, and the
# batch ends at the first time the shell leaves memory, not after a tool kept in memory.
add_test(NAME e2e_start_words COMMAND ${CMAKE_CURRENT_LIST_DIR}/start_words.sh)
set_tests_properties(e2e_start_words PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
