# A tool hands a long-named current file by %I to a DOS program under DOSBox, under tmux.
add_test(NAME e2e_dosbox_tool
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/dosbox_tool.sh $<TARGET_FILE:kz_main> $<TARGET_FILE:doscmd>
                 $<TARGET_FILE:shell_fresh_home> $<TARGET_FILE:data_maker>)
set_tests_properties(e2e_dosbox_tool PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
