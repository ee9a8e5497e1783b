# The shell: start-up to a painted screen, findRecord over a 1 MB tools file (Google
# Benchmark, run build/bin/shell_bench), and terminal bytes per keystroke (shell_bytes_bench).
add_executable(shell_bench ${CMAKE_CURRENT_LIST_DIR}/shell_bench.cpp)
target_link_libraries(shell_bench PRIVATE shell_app platform_pc benchmark::benchmark)

add_executable(shell_bytes_bench ${CMAKE_CURRENT_LIST_DIR}/shell_bytes_bench.cpp)
target_link_libraries(shell_bytes_bench PRIVATE shell_app platform_pc)
