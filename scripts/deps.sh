#!/bin/sh
# Installs the Debian packages the build and the tests need; does nothing
# when they are all present. clang-19 with its runtimes builds the fuzz
# targets (scripts/fuzz.sh; clang 14 cannot compile the core) and llvm-19
# symbolizes their stack traces. Packages listed in OPTIONAL are tried
# separately so that their absence on a distribution does not stop the
# build.
set -e
REQUIRED="cmake ninja-build g++ ccache qt6-base-dev qt6-base-dev-tools libgtest-dev libgmock-dev zlib1g-dev libbenchmark-dev zip time nlohmann-json3-dev clang-19 libclang-rt-19-dev llvm-19"
OPTIONAL=""

missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || printf '%s ' "$p"
  done
}

NEED=$(missing $REQUIRED)
WANT=$(missing $OPTIONAL)
[ -z "$NEED$WANT" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
if [ -n "$NEED" ]; then
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $NEED
fi
for p in $WANT; do
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "$p" || echo "note: optional package $p not installed"
done
