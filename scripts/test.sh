#!/usr/bin/env bash
# Builds and runs every test: the normal build, the sanitizer build, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTALIX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORTALIX_SANITIZE=ON -DVORTALIX_BENCH=OFF -DVORTALIX_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Each fuzz target gets a short fixed budget.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTALIX_FUZZ=ON -DVORTALIX_BENCH=OFF -DVORTALIX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
shopt -s nullglob
for f in build-fuzz/bin/fuzz_*; do
  echo "fuzzing $(basename "$f")"
  mkdir -p "build-fuzz/corpus/$(basename "$f")"
  "$f" -max_total_time=10 -print_final_stats=0 "build-fuzz/corpus/$(basename "$f")" 2>&1 | tail -n 2
done
echo "all tests passed"
