#!/bin/sh
# Installs the Debian packages the build and the tests need.
set -e
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y \
  cmake ninja-build g++ ccache qt6-base-dev qt6-base-dev-tools libgtest-dev libgmock-dev \
  zlib1g-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth
