#!/usr/bin/env bash
# Installs, builds and runs every test: the normal build, then the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded
# fuzzing run of the engine entry, the project and plot data file readers,
# the reading of a run's outputs into the calculation report, typed entries
# and the command line.
# DORVIK_JOBS sets the parallel jobs (default: the cores, at most 2);
# DORVIK_FUZZ_SECONDS the fuzzing time per target (default 30; six targets).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cores=$(nproc)
jobs=${DORVIK_JOBS:-$(( cores < 2 ? cores : 2 ))}

# One style for the whole tree (.clang-format).
find engine gui cli tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run -Werror

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer build covers the engine, the model and the command line; the
# Qt windows are tested in the normal build above.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVIK_SANITIZE=ON -DDORVIK_BENCH=OFF \
  -DDORVIK_QT=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

if ls fuzz/*.cpp >/dev/null 2>&1; then
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVIK_FUZZ=ON \
    -DDORVIK_TESTS=OFF -DDORVIK_BENCH=OFF -DDORVIK_QT=OFF
  targets=()
  for src in fuzz/*.cpp; do targets+=(--target "$(basename "$src" .cpp)"); done
  cmake --build build-fuzz -j "$jobs" "${targets[@]}"
  bash scripts/fuzz.sh build-fuzz "${DORVIK_FUZZ_SECONDS:-30}"
fi
echo "All tests passed."
