# The start command on a clean home: installer, start batch files, shell and viewer. The
# two runs build in the same folder through the start command, so not at the same time.
if(TMUX_PROGRAM)
  foreach(mode install shell)
    add_test(NAME e2e_installer_${mode} COMMAND ${CMAKE_CURRENT_LIST_DIR}/installer_start.sh ${mode})
    set_tests_properties(e2e_installer_${mode} PROPERTIES
      ENVIRONMENT "VORTALIX_BIN=${CMAKE_BINARY_DIR}/bin;VORTALIX_SOURCE=${CMAKE_SOURCE_DIR};VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
      SKIP_RETURN_CODE 77
      RESOURCE_LOCK vortalix_start_command
      TIMEOUT 300)
  endforeach()
endif()
