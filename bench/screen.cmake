# Bytes the terminal back end writes for typical frames (run build/bin/screen_bytes_bench).
add_executable(screen_bytes_bench ${CMAKE_CURRENT_LIST_DIR}/screen_bytes_bench.cpp)
target_link_libraries(screen_bytes_bench PRIVATE platform_screen)

# CPU time per frame of the renderer (Google Benchmark).
add_executable(screen_render_bench ${CMAKE_CURRENT_LIST_DIR}/screen_render_bench.cpp)
target_link_libraries(screen_render_bench PRIVATE platform_screen benchmark::benchmark)
