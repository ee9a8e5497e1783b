# Signals in the restart chain under tmux (kill -9 included): no restart after a killed or crashed shell, the
# terminal given back, no shell left running after its interpreter was ended.
add_test(NAME e2e_abnormal_end COMMAND ${CMAKE_CURRENT_LIST_DIR}/abnormal_end.sh)
set_tests_properties(e2e_abnormal_end PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
