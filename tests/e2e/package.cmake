# The Debian package: built by cpack, unpacked into a clean folder, and its vortalix
# command run there under tmux, as a user would on first use and after.
if(TMUX_PROGRAM AND NOT VORTALIX_SANITIZE AND NOT VORTALIX_FUZZ)
  add_test(NAME e2e_package
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/package.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
  set_tests_properties(e2e_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
