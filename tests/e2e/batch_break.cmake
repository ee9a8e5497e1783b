# Ctrl+C between batch lines under tmux: the terminate question, N and Y, CALLed levels.
add_test(NAME e2e_batch_break
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/batch_break.sh $<TARGET_FILE:doscmd>)
set_tests_properties(e2e_batch_break PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
