# Running a tool by hotkey with 2,000 tools (build/bin/tools_run_bench), and the restart
# round trip of kz_main through the start batch (bench/tools_restart_bench.sh).
add_executable(tools_run_bench ${CMAKE_CURRENT_LIST_DIR}/tools_run_bench.cpp)
target_link_libraries(tools_run_bench PRIVATE shell_tools platform_pc benchmark::benchmark)
