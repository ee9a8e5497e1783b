# The pty harness the side-by-side benchmark scripts use (bench/ptybench.py), tested on
# small shell programs.
add_test(NAME ptybench COMMAND ${CMAKE_CURRENT_LIST_DIR}/ptybench_test.sh)
