#!/bin/sh
# Installs dependencies, builds, and starts the program on the bundled sample standard.
set -e
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
QLMW_HOME="$PWD/build/bin" exec ./build/bin/qlmw "$@"
