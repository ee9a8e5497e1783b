# Decoding speed of terminal input: key sequences, a large paste, mouse drags (Google Benchmark).
add_executable(input_bench ${CMAKE_CURRENT_LIST_DIR}/input_bench.cpp)
target_link_libraries(input_bench PRIVATE platform_input benchmark::benchmark_main)
