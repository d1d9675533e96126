#!/bin/sh
# Installs dependencies, builds everything and runs every test, then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer (the
# core, the Qt program and the command-line tools) and runs the core, ui and
# tools tests there, runs the fuzz targets, and cross-builds the core and
# the command-line tools for Windows and tests them under Wine.
# QLMW_JOBS limits the parallel jobs (default: all processors).
set -e
cd "$(dirname "$0")/.."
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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLMW_BUILD_BENCH=ON
cmake --build build -j "$JOBS"
step build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS")
step tests

# The sanitizer build: windows are where a use-after-free hides best (a
# window deleted under its own handler), so the ui tests run here too. The
# leak checker ignores what Qt and the system libraries keep until the
# process ends (scripts/lsan.supp).
./scripts/test-asan.sh
step sanitizers
./scripts/fuzz.sh --budget 360 --jobs "$JOBS"  # every fuzz target; 6 minutes in all, build included
step fuzz
# The core, qlmwc and MakeWDG cross-built for Windows and tested under Wine,
# against the Linux programs of build/.
QLMW_JOBS=$JOBS ./scripts/test-windows.sh build
step windows
echo "test.sh: times$times"
echo "All tests passed."
