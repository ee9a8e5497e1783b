# One DOS machine across the restart chain under tmux: directories and the clock that the
# shell, KZ_RUNX.BAT and typed commands share; two sessions apart.
add_test(NAME e2e_machine COMMAND ${CMAKE_CURRENT_LIST_DIR}/machine.sh)
set_tests_properties(e2e_machine PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
