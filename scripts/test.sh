#!/bin/sh
# Installs dependencies and runs every check, each step timed:
#  1. the format of changed lines (scripts/check-format.sh);
#  2. the release build of everything (warnings are errors) and its tests of
#     the documents, the installed tree and killed programs;
#  3. the sanitizer build of everything (AddressSanitizer and
#     UndefinedBehaviorSanitizer: the core, the Qt program, the command-line
#     tools) with every core, window and tool test;
#  4. the fuzz targets;
#  5. the core and the command-line tools cross-built for Windows and tested
#     under Wine.
# The unit tests run once, in the sanitizer build, which finds more than an
# optimised build does; compiling them twice would cost a quarter of the run.
#
# Usage: scripts/test.sh [--quick]
#   --quick  the everyday run: the release build with every test in it (unit
#            tests included), nothing else
# QLMW_JOBS limits the parallel jobs (default: all processors).
set -e
cd "$(dirname "$0")/.."
quick=""
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "test.sh: unknown option $1 (only --quick)" >&2; exit 2 ;;
esac
# Each step's time, printed at the end: the whole run must stay within an
# hour on two cores from a cold cache.
t0=$(date +%s)
times=""
step() { now=$(date +%s); times="$times
  $1: $((now - t0)) s"; t0=$now; }
./scripts/deps.sh
JOBS=${QLMW_JOBS:-$(nproc)}
# ccache keys compiles by paths relative to the checkout, so that a fresh
# clone in any folder reuses the compiles of an earlier one.
CCACHE_BASEDIR=$(pwd)
export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
step deps

if [ -n "$quick" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLMW_BUILD_BENCH=ON -DQLMW_BUILD_UNIT_TESTS=ON
  cmake --build build -j "$JOBS"
  step build
  (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")
  step tests
  echo "test.sh: times$times"
  echo "All quick tests passed (scripts/test.sh without --quick adds the sanitizers, fuzzing and Windows)."
  exit 0
fi

./scripts/check-format.sh
step format

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLMW_BUILD_BENCH=ON -DQLMW_WERROR=ON \
  -DQLMW_BUILD_UNIT_TESTS=OFF
cmake --build build -j "$JOBS"
step build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" --no-tests=error)
step tests

# Windows are where a use-after-free hides best (a window deleted under its
# own handler), so the ui tests run here too. The leak checker ignores what
# Qt and the system libraries keep until the process ends (scripts/lsan.supp).
./scripts/test-asan.sh
step sanitizers
./scripts/fuzz.sh --budget 300 --jobs "$JOBS"  # every fuzz target; 5 minutes in all, build included
step fuzz
# The core, qlmwc and MakeWDG cross-built for Windows and tested under Wine,
# against the Linux programs of build/.
QLMW_JOBS=$JOBS ./scripts/test-windows.sh build
step windows
echo "test.sh: times$times"
echo "All tests passed."
