# Restarts through SYS_CHANGE (rows, colours) under tmux: the unfrozen System menu gives
# way to the main menu in the next shell, a frozen one comes back.
add_test(NAME e2e_restart_menu COMMAND ${CMAKE_CURRENT_LIST_DIR}/restart_menu.sh)
set_tests_properties(e2e_restart_menu PROPERTIES
  ENVIRONMENT "VORTALIX_BUILD_DIR=${CMAKE_BINARY_DIR}"
  SKIP_RETURN_CODE 77
  TIMEOUT 180)
