#!/bin/sh
# Builds the Debian package build/qlmw_*.deb from the same build tree the
# tests use and checks its desktop entry. With --check it also installs the
# package with its dependencies in a fresh Debian 12 chroot (debootstrap) and
# starts qlmw offscreen there until it is ready. Needs root for --check.
set -eu
cd "$(dirname "$0")/.."
./scripts/deps.sh
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
need=""
for p in dpkg-dev desktop-file-utils file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ "${1:-}" = "--check" ]; then
  dpkg-query -W -f='${Status}' debootstrap 2>/dev/null | grep -q "install ok installed" || need="$need debootstrap"
fi
if [ -n "$need" ]; then
  $SUDO apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y $need
fi

JOBS=${QLMW_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
desktop-file-validate packaging/qlmw.desktop
(cd build && rm -f qlmw_*.deb && cpack -G DEB)
deb=$(ls build/qlmw_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Depends/p'

[ "${1:-}" = "--check" ] || exit 0

root="$PWD/build/debian12-root"
if [ ! -x "$root/usr/bin/apt-get" ]; then
  $SUDO debootstrap --variant=minbase bookworm "$root"
fi
$SUDO cp /etc/resolv.conf "$root/etc/resolv.conf"
$SUDO cp "$deb" "$root/tmp/"
name=$(basename "$deb")
$SUDO chroot "$root" sh -eu -c "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q /tmp/$name
  test -f /usr/share/applications/qlmw.desktop
  qlmw --version
  export HOME=/tmp/user QT_QPA_PLATFORM=offscreen
  mkdir -p \$HOME
  # Keep the activity log, whose 'ready for use' line tells that start-up
  # finished, and no autosave timer.
  qlmwc config --autosave 0 --keep-log 1 >/dev/null
  qlmw > /tmp/qlmw.out 2>&1 &
  pid=\$!
  for i in \$(seq 1 300); do
    grep -q 'ready for use' \"\$HOME/.local/share/qlmw/QLMW Activity Log.rtf\" 2>/dev/null && break
    sleep 0.1
  done
  kill \$pid 2>/dev/null || true
  grep -q 'ready for use' \"\$HOME/.local/share/qlmw/QLMW Activity Log.rtf\" || { cat /tmp/qlmw.out; exit 1; }
  echo 'qlmw installed from the package and started in a clean Debian 12'
"
