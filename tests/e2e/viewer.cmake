# zephview under tmux: opened at a section by stuffed keys, End, find typed on the terminal, q.
add_test(NAME e2e_viewer
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/viewer.sh $<TARGET_FILE:zephview>)
set_tests_properties(e2e_viewer PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
