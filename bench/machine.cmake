# The machine state a program takes at its start and gives back at its end.
add_executable(machine_bench ${CMAKE_CURRENT_LIST_DIR}/machine_bench.cpp)
target_link_libraries(machine_bench PRIVATE platform_dos benchmark::benchmark_main)
