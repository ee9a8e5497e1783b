# DOS services: find first/next over a large folder, deep path resolution, alias tables.
add_executable(dos_bench ${CMAKE_CURRENT_LIST_DIR}/dos_bench.cpp)
target_link_libraries(dos_bench PRIVATE platform_dos benchmark::benchmark_main)
