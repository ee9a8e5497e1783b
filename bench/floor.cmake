# The start of a program that does nothing, timed beside ours and the peers (bench/start_floor.cpp).
add_executable(start_floor ${CMAKE_CURRENT_LIST_DIR}/start_floor.cpp)
