# The jobs under tmux: a due reminder fires at start, the job list adds one, the file is compacted.
add_test(NAME e2e_jobs COMMAND ${CMAKE_CURRENT_LIST_DIR}/jobs.sh)
set_tests_properties(e2e_jobs PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
