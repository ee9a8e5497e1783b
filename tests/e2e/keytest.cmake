# keytest under tmux: extended keys, decoded codes, glyphs and colours on the real terminal.
add_test(NAME e2e_keytest
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/keytest.sh $<TARGET_FILE:keytest>)
set_tests_properties(e2e_keytest PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
