# The viewer against less on a 200 MB text file (a program, not part of the test suite).
add_executable(viewer_bench ${CMAKE_CURRENT_SOURCE_DIR}/viewer_bench.cpp
                            ${CMAKE_CURRENT_SOURCE_DIR}/viewer_bench_pty.cpp)
target_link_libraries(viewer_bench PRIVATE viewer util)
target_compile_definitions(viewer_bench PRIVATE ZEPHVIEW_PATH="$<TARGET_FILE:zephview>"
                                                START_FLOOR_PATH="$<TARGET_FILE:start_floor>")
add_dependencies(viewer_bench zephview start_floor)
