#!/bin/sh
# Builds every libFuzzer target of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (into build-fuzz/, through ccache) and runs each
# from its seed corpus fuzz/corpus/<target>/ for a bounded time. A crash, a
# leak, a sanitizer report, an input that runs too long or eats too much
# memory fails the script; the input that did it is kept in
# build-fuzz/findings/<target>/ and named in the output.
#
# Usage: scripts/fuzz.sh [--seconds N] [--budget N] [--jobs N] [--seed N] [TARGET...]
#   --seconds N  fuzz each target N seconds (default: QLMW_FUZZ_SECONDS or 30)
#   --budget N   spend about N seconds in all, the build included: what the
#                build leaves is shared out over the targets (at least 10 s
#                each); overrides --seconds
#   --jobs N     targets run side by side and build jobs (default:
#                QLMW_JOBS or the number of processors)
#   --seed N     libFuzzer's random seed (default: QLMW_FUZZ_SEED or 1), so
#                that a run repeats the inputs of the last one as far as it
#                gets; 0 takes a new seed each run
#   TARGET       fuzz only these targets (file names in fuzz/ without .cpp)
# The seeds are copied into build-fuzz/corpus/<target>/, where the runs add
# what they find, so a run never changes files under git.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
START=$(date +%s)

SECONDS_EACH=${QLMW_FUZZ_SECONDS:-30}
BUDGET=""
JOBS=${QLMW_JOBS:-$(nproc)}
SEED=${QLMW_FUZZ_SEED:-1}
TARGETS=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH=$2; shift 2 ;;
    --budget) BUDGET=$2; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) TARGETS="$TARGETS $1"; shift ;;
  esac
done
for n in "$SECONDS_EACH" "$JOBS" "$SEED" ${BUDGET:+"$BUDGET"}; do
  case "$n" in
    ''|*[!0-9]*) echo "fuzz.sh: not a number of seconds, jobs or a seed: $n" >&2; exit 2 ;;
  esac
done
[ "$JOBS" -ge 1 ] || JOBS=1

# clang 14 crashes on parts of the core; QLMW_FUZZ_CXX names another clang.
CXX=${QLMW_FUZZ_CXX:-clang++-19}
if ! command -v "$CXX" >/dev/null 2>&1; then
  echo "fuzz.sh: $CXX not found; install clang-19 and libclang-rt-19-dev (scripts/deps.sh does)" >&2
  exit 1
fi

if [ -z "$TARGETS" ]; then
  for f in fuzz/*.cpp; do TARGETS="$TARGETS $(basename "$f" .cpp)"; done
fi
for t in $TARGETS; do
  [ -f "fuzz/$t.cpp" ] || { echo "fuzz.sh: no fuzz target $t" >&2; exit 2; }
done

BUILD=build-fuzz
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_BUILD_TYPE= \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DQLMW_BUILD_FUZZ=ON -DQLMW_BUILD_UI=OFF \
  -DQLMW_BUILD_TESTS=OFF >/dev/null
BUILD_TARGETS=""
for t in $TARGETS; do BUILD_TARGETS="$BUILD_TARGETS fuzz_$t"; done
# shellcheck disable=SC2086
cmake --build "$BUILD" -j "$JOBS" --target $BUILD_TARGETS
BUILT=$(date +%s)
echo "fuzz.sh: built in $((BUILT - START)) s"

COUNT=0
for t in $TARGETS; do COUNT=$((COUNT + 1)); done
if [ -n "$BUDGET" ]; then
  LEFT=$((BUDGET - (BUILT - START)))
  ROUNDS=$(((COUNT + JOBS - 1) / JOBS))
  # Each round of side-by-side runs also spends a few seconds loading seeds
  # and shutting down.
  SECONDS_EACH=$((LEFT / ROUNDS - 5))
  [ "$SECONDS_EACH" -ge 10 ] || SECONDS_EACH=10
fi
echo "fuzz.sh: fuzzing $COUNT targets for $SECONDS_EACH s each, $JOBS at a time"

# Scratch files of the targets go to memory when there is some to spare:
# the packer syncs every file it writes.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  SCRATCH=$(mktemp -d /dev/shm/qlmw-fuzz.XXXXXX)
else
  SCRATCH=$(mktemp -d)
fi
trap 'rm -rf "$SCRATCH"' EXIT INT TERM

# Stack traces name functions and lines with the symbolizer of the same LLVM.
for s in /usr/lib/llvm-19/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
  if [ -x "$s" ]; then export ASAN_SYMBOLIZER_PATH="$s"; break; fi
done

LOGS="$BUILD/logs"
mkdir -p "$LOGS"

# Runs one target; its log goes to $LOGS/<target>.log.
run_one() {
  t=$1
  corpus="$BUILD/corpus/$t"
  findings="$BUILD/findings/$t"
  mkdir -p "$corpus" "$findings"
  if [ -d "fuzz/corpus/$t" ]; then cp -R "fuzz/corpus/$t/." "$corpus/"; fi
  mkdir -p "$SCRATCH/$t"
  # A run that hangs outside an input (libFuzzer times each input) is
  # stopped well after its time.
  TMPDIR="$SCRATCH/$t" \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:symbolize=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    timeout -k 10 $((SECONDS_EACH + 120)) "$BUILD/fuzz/fuzz_$t" \
      -max_total_time="$SECONDS_EACH" -seed="$SEED" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" >"$LOGS/$t.log" 2>&1
}

FAILED=""
REPORT=""
BATCH=""
finish_batch() {
  for entry in $BATCH; do
    t=${entry%%:*}
    rest=${entry#*:}
    pid=${rest%%:*}
    began=${rest#*:}
    if wait "$pid"; then status=ok; else status=FAILED; FAILED="$FAILED $t"; fi
    took=$(($(date +%s) - began))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$LOGS/$t.log" | tail -n 1)
    line="$(printf '%-22s %4s s %10s runs  %s' "$t" "$took" "${runs:-?}" "$status")"
    REPORT="$REPORT
$line"
    echo "fuzz.sh: $line"
    if [ "$status" = FAILED ]; then
      echo "---- $LOGS/$t.log (last lines) ----"
      tail -n 60 "$LOGS/$t.log"
      for f in "$BUILD/findings/$t"/*; do
        [ -f "$f" ] || continue
        echo "fuzz.sh: reproducer $ROOT/$f ($(wc -c <"$f") bytes); rerun: $BUILD/fuzz/fuzz_$t $f"
        if [ "$(wc -c <"$f")" -le 4096 ]; then
          echo "---- base64 of $(basename "$f") ----"
          base64 "$f"
        fi
      done
    fi
  done
  BATCH=""
}

N=0
for t in $TARGETS; do
  # Findings of an earlier run are not this run's.
  rm -rf "$BUILD/findings/$t"
  run_one "$t" &
  BATCH="$BATCH $t:$!:$(date +%s)"
  N=$((N + 1))
  if [ "$N" -ge "$JOBS" ]; then
    finish_batch
    N=0
  fi
done
finish_batch

END=$(date +%s)
echo "fuzz.sh: summary (target, time, runs, result)$REPORT"
echo "fuzz.sh: build $((BUILT - START)) s, fuzzing $((END - BUILT)) s, total $((END - START)) s"
if [ -n "$FAILED" ]; then
  echo "fuzz.sh: FAILED:$FAILED (reproducers under $BUILD/findings/)"
  exit 1
fi
echo "fuzz.sh: all $COUNT targets ran clean"
