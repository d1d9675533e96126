#!/bin/sh
# Builds everything (the core, the Qt program, the command-line tools and
# their tests) with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the core, ui and tools tests there. Any sanitizer
# report fails the test that made it. Prints the time of the build and of
# the tests.
#
# Usage: scripts/test-asan.sh [CTEST_ARGS...]
#   CTEST_ARGS  passed on to ctest (e.g. -R ui.app_run)
# QLMW_JOBS limits the parallel jobs (default: all processors).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${QLMW_JOBS:-$(nproc)}
start=$(date +%s)
# Compiles cached by paths relative to the checkout (see scripts/test.sh).
CCACHE_BASEDIR=$root
export CCACHE_BASEDIR CCACHE_NOHASHDIR=1

# -O1 keeps the tests of thousands of rows quick under the sanitizers; -g1
# keeps the line tables the reports need and little else, so that the build
# and its links stay short.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DQLMW_SANITIZE=ON -DQLMW_BUILD_UI=ON -DQLMW_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
built=$(date +%s)

# Stack traces name functions and lines.
for s in "$(command -v llvm-symbolizer || true)" /usr/lib/llvm-19/bin/llvm-symbolizer; do
  if [ -n "$s" ] && [ -x "$s" ]; then export ASAN_SYMBOLIZER_PATH="$s"; break; fi
done
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1"
LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
status=0
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -L 'core|ui|tools' \
  --no-tests=error "$@") || status=$?
end=$(date +%s)
echo "test-asan.sh: build $((built - start)) s, tests $((end - built)) s, total $((end - start)) s"
exit $status
