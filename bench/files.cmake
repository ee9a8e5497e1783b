# The file manager's scans and sorts on an 1,800-entry folder (run build/bin/files_bench).
add_executable(files_bench ${CMAKE_CURRENT_LIST_DIR}/files_bench.cpp)
target_link_libraries(files_bench PRIVATE shell_files benchmark::benchmark)
