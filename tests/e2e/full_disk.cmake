# The system-tools merge on a full disk under tmux (a tmpfs the test mounts: skipped
# where mounting is not permitted).
add_test(NAME e2e_full_disk COMMAND ${CMAKE_CURRENT_LIST_DIR}/full_disk.sh)
set_tests_properties(e2e_full_disk PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
