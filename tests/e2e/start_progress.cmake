# The start command's one line of progress, with stand-ins for cmake and the launcher.
add_test(NAME e2e_start_progress COMMAND ${CMAKE_CURRENT_LIST_DIR}/start_progress.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(e2e_start_progress PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
