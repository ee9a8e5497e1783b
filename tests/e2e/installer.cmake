# The start command on a clean home: installer, start batch files, shell and viewer.
if(TMUX_PROGRAM)
  add_test(NAME e2e_installer COMMAND ${CMAKE_CURRENT_LIST_DIR}/installer_start.sh)
  set_tests_properties(e2e_installer PROPERTIES
    ENVIRONMENT "VORTALIX_BIN=${CMAKE_BINARY_DIR}/bin;VORTALIX_SOURCE=${CMAKE_SOURCE_DIR};VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
    TIMEOUT 300)
endif()
