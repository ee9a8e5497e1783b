# DOS services: find first/next over a large folder, deep path resolution, alias tables.
add_executable(dos_bench ${CMAKE_CURRENT_LIST_DIR}/dos_bench.cpp)
target_link_libraries(dos_bench PRIVATE platform_dos benchmark::benchmark_main)
# Deleting 1,000 and 1,800 files of a 98,900-file folder through doscmd and the Files
# window, beside rm of the same files (run build/bin/delete_bench).
add_executable(delete_bench ${CMAKE_CURRENT_LIST_DIR}/delete_bench.cpp)
target_link_libraries(delete_bench PRIVATE shell_files platform_pc benchmark::benchmark)
add_dependencies(delete_bench doscmd)
