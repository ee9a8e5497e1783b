# The file manager's scans and sorts on an 1,800-entry folder (run build/bin/files_bench),
# and the home layout for the side-by-side run with nnn and mc (bench/files_pty.sh BUILD).
add_executable(files_bench ${CMAKE_CURRENT_LIST_DIR}/files_bench.cpp)
target_link_libraries(files_bench PRIVATE shell_files benchmark::benchmark)
add_executable(files_bench_home ${CMAKE_CURRENT_LIST_DIR}/files_bench_home.cpp)
target_link_libraries(files_bench_home PRIVATE shell_files settings_block)
