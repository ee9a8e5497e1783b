#!/usr/bin/env bash
# Builds and runs every test: the normal build, the sanitizer build, then a short fuzz run.
# The last line counts the tests of all three: "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
passed=0
failed=0

# Runs one build's tests and adds its counts; a failure does not stop the other builds.
run_tests() {
  local log summary
  log="$1/Testing/suite.log"
  mkdir -p "$1/Testing"
  set +e
  "${@:2}" ctest --test-dir "$1" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
  set -e
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ "$summary" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  else
    echo "ctest in $1 ended without its summary" >&2
    failed=$((failed + 1))
  fi
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTALIX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
run_tests build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTALIX_SANITIZE=ON -DVORTALIX_BENCH=OFF -DVORTALIX_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
run_tests build-asan env ASAN_OPTIONS=detect_leaks=1

# Each fuzz target gets a short fixed budget, and counts as one test.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTALIX_FUZZ=ON -DVORTALIX_BENCH=OFF -DVORTALIX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
shopt -s nullglob
for f in build-fuzz/bin/fuzz_*; do
  echo "fuzzing $(basename "$f")"
  mkdir -p "build-fuzz/corpus/$(basename "$f")"
  if "$f" -max_total_time=10 -print_final_stats=0 "build-fuzz/corpus/$(basename "$f")" >"build-fuzz/$(basename "$f").log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  tail -n 2 "build-fuzz/$(basename "$f").log"
done
echo "$passed passed, $failed failed"
((failed == 0))
