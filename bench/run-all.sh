#!/bin/sh
# Runs every benchmark program, measures the peak memory of "qlmwc compile"
# on a project of 2,500 and of 5,000 items per family, prints one table of
# the goals (operation, time, reference, ratio, goal, linear) and writes it
# with every measurement to docs/performance.md.
#
#   bench/run-all.sh [BUILD_DIR]      (default: build)
#
# The build folder is configured with -DQLMW_BUILD_BENCH=ON when it is not
# yet; QLMW_JOBS limits the parallel build jobs (default 2). Needs zip and
# GNU time (/usr/bin/time), as scripts/deps.sh installs them.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
jobs=${QLMW_JOBS:-2}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLMW_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs" --target qlmwc MakeWDG bench_report bench_make_synthetic \
  $(cd "$root/bench" && for f in *.cpp; do printf 'bench_%s ' "${f%.cpp}"; done) >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT INT TERM

# Every benchmark program, one JSON file each.
for f in "$root"/bench/*.cpp; do
  name=$(basename "$f" .cpp)
  program="$build/bench/bench_$name"
  [ -x "$program" ] || continue
  echo "running $name ..." >&2
  QT_QPA_PLATFORM=offscreen "$program" --benchmark_out="$out/$name.json" --benchmark_out_format=json \
    >"$out/$name.txt" 2>&1 || { cat "$out/$name.txt" >&2; exit 1; }
done

# Peak memory of the command-line compile on a project listing every item
# of a synthetic standard (the packer runs as a process of its own).
for n in 2500 5000; do
  echo "measuring qlmwc compile at $n items per family ..." >&2
  folder="$out/program$n"
  "$build/bench/bench_make_synthetic" "$folder" "$n" >"$out/sizes$n.txt"
  QLMW_HOME="$folder" /usr/bin/time -v "$build/bin/qlmwc" compile "$folder/Synthetic.wew" --force \
    >"$out/compile$n.txt" 2>"$out/time$n.txt" || { cat "$out/compile$n.txt" "$out/time$n.txt" >&2; exit 1; }
  peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$out/time$n.txt")
  printf 'peak_kib=%s\n' "$peak" >>"$out/sizes$n.txt"
done

machine="$(uname -srm); $(nproc) processors; $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1);\
 $(free -g | awk '/^Mem:/ {print $2}') GiB of memory"
"$build/bench/bench_report" "$out" "$root/docs/performance.md" "$machine"
