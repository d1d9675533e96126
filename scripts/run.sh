#!/bin/sh
# Installs dependencies, builds, and starts the program on the bundled sample
# standard. The program folder is build/bin (executable plus a copy of data/).
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
JOBS=${QLMW_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS" --target qlmw qlmw_data
QLMW_HOME="$PWD/build/bin" exec ./build/bin/qlmw "$@"
