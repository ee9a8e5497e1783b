# doscmd at its prompt on case twins, long host names, links and a trash that refuses.
add_test(NAME e2e_host_entries COMMAND ${CMAKE_CURRENT_LIST_DIR}/host_entries.sh $<TARGET_FILE:doscmd>)
set_tests_properties(e2e_host_entries PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
