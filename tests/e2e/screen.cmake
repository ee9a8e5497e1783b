# The terminal back end in a real terminal: alternate screen, resize, enlarge request, restore on SIGTERM.
add_test(NAME e2e_screen
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/screen.sh $<TARGET_FILE:keytest>)
set_tests_properties(e2e_screen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
