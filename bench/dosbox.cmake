# One DOS program run under DOSBox against one host program run, both through doscmd.
add_executable(dosbox_bench ${CMAKE_CURRENT_LIST_DIR}/dosbox_bench.cpp)
target_link_libraries(dosbox_bench PRIVATE platform_command benchmark::benchmark_main)
