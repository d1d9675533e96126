#!/bin/sh
# Cross-compiles the core, qlmwc and MakeWDG for 64-bit Windows with
# MinGW-w64 and tests them under Wine: the core tests of the modules that meet
# the system (tests/core/CMakeLists.txt names them), then the command-line
# tools (new, set, compile, MakeWDG --list/--extract) from the Windows ZIP
# archive that cpack makes, with paths holding blanks and non-ASCII letters
# and a file name starting with "-". An archive compiled by qlmwc.exe must
# equal, byte for byte, the one the Linux qlmwc compiles from the same
# project.
#
# Usage: scripts/test-windows.sh [LINUX_BUILD_DIR]
# LINUX_BUILD_DIR (default: build) holds the Linux qlmwc to compare with; it
# is built there when missing. QLMW_JOBS limits the parallel jobs (default:
# all processors). The cross build goes through ccache like the Linux one.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${QLMW_JOBS:-$(nproc)}
linux_build=${1:-build}
build=build-win
# Compiles cached by paths relative to the checkout (see scripts/test.sh).
CCACHE_BASEDIR=$root
export CCACHE_BASEDIR CCACHE_NOHASHDIR=1

# The cross toolchain and Wine (Debian packages).
need=""
for p in g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 googletest nlohmann-json3-dev \
         cmake ninja-build unzip; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y $need
fi

# Wine offline and quiet, in a prefix of its own: no Mono or Gecko download
# (they are not Debian packages), no debug chatter, UTF-8 file names.
wine=$(command -v wine || command -v wine64)
export WINEPREFIX="$root/$build/wineprefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init >/dev/null 2>&1
fi
"$wine"server --help >/dev/null 2>&1 || true

# -O1: these programs are tested here, not timed, and the cross build is the
# longest part of this step.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
  -DQLMW_BUILD_UI=OFF -DQLMW_BUILD_BENCH=OFF -DQLMW_BUILD_FUZZ=OFF >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs" -L core --no-tests=error)

# The Linux programs to compare with (only they, when the folder is new).
if [ ! -x "$linux_build/bin/qlmwc" ] || [ ! -x "$linux_build/bin/MakeWDG/MakeWDG" ]; then
  [ -f "$linux_build/CMakeCache.txt" ] ||
    cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQLMW_BUILD_UI=OFF \
      -DQLMW_BUILD_TESTS=OFF >/dev/null
  cmake --build "$linux_build" -j "$jobs" --target qlmwc MakeWDG ShellWDG qlmw_data
fi
linux_bin=$(cd "$linux_build/bin" && pwd)

# The Windows archive, unpacked where a user would put it: a folder with a
# blank and non-ASCII letters in its name.
(cd "$build" && cpack -G ZIP >/dev/null)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^project(QuarselModwright VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$build/qlmw-$version-win64.zip"
unzip -q "$zip" -d "$work"
for f in qlmwc.exe MakeWDG.exe README.txt Sample.sdb user.dtb; do
  test -f "$work/qlmw-$version-win64/$f" || { echo "the Windows archive lacks $f"; exit 1; }
done
# Non-ASCII letters as UTF-8 bytes: e with an acute accent (in the Windows
# code page) and a Cyrillic word (outside it).
e=$(printf '\303\251')
projekty=$(printf '\320\277\321\200\320\276\320\265\320\272\321\202\321\213')
win_dir="$work/Modd${e}r Tools"
mv "$work/qlmw-$version-win64" "$win_dir"
linux_dir="$work/linux program"
cp -r "$linux_bin" "$linux_dir"

# The archive's own programs, nothing found through WINEPATH.
export WINEPATH=""
unset QLMW_HOME
qlmwc_win() { "$wine" "$win_dir/qlmwc.exe" "$@"; }
makewdg_win() { "$wine" "$win_dir/MakeWDG.exe" "$@"; }
qlmwc_linux() { "$linux_dir/qlmwc" "$@"; }
fail() { echo "test-windows: $*" >&2; exit 1; }

for tool in qlmwc MakeWDG; do
  "$wine" "$win_dir/$tool.exe" --version | grep -q "(Quarsel Modwright) $version" || fail "$tool.exe --version"
done

# The same project on both systems: in a folder with a blank and non-ASCII
# letters, under a name starting with "-" (given after "--").
projects="$work/$projekty & mods"
mkdir -p "$projects"
cd "$projects"
name="-Caf$e mod"
qlmwc_linux new -- "$name.wew"
qlmwc_linux list --defaults -- "$name.wew" weapons | head -n 3 | cut -f 1 > ids.txt
[ "$(wc -l < ids.txt)" -eq 3 ] || fail "the standard lists too few weapons"
changed_id=$(sed -n 2p ids.txt)
# shellcheck disable=SC2046
qlmwc_linux add -- "$name.wew" weapons $(cat ids.txt)
line=$(qlmwc_linux get -- "$name.wew" weapons "$changed_id")
changed=$(printf '%s' "$line" | awk -F, 'BEGIN { OFS = "," } { $3 = $3 + 7; print }')
[ "$changed" != "$line" ] || fail "the stats line did not change"
qlmwc_linux set --stats-line "$changed" -- "$name.wew" weapons
qlmwc_linux options --file-name "Caf$e Mod.wdg" --internal-name CafeMod -- "$name.wew" >/dev/null
cp -- "$name.wew" linux.wew

# Windows: the same steps on a project made by qlmwc.exe.
qlmwc_win new -- "$name win.wew" >/dev/null
# shellcheck disable=SC2046
qlmwc_win add -- "$name win.wew" weapons $(cat ids.txt) >/dev/null
qlmwc_win set --stats-line "$changed" -- "$name win.wew" weapons >/dev/null
qlmwc_win options --file-name "Caf$e Mod.wdg" --internal-name CafeMod -- "$name win.wew" >/dev/null
[ "$(qlmwc_win get -- "$name win.wew" weapons "$changed_id" | tr -d '\r')" = "$changed" ] ||
  fail "qlmwc.exe get does not give back the line set"
qlmwc_win info -- "$name win.wew" | grep -q "CafeMod" || fail "qlmwc.exe info"

# Both compile the Linux project into their program folders; the archives
# must be byte-identical.
qlmwc_linux compile --yes -- "$name.wew" > linux-compile.txt || { cat linux-compile.txt; fail "the Linux compile failed"; }
qlmwc_win compile --yes -- "$name.wew" > win-compile.txt || { cat win-compile.txt; fail "qlmwc.exe compile failed"; }
linux_wdg="$linux_dir/Caf$e Mod.wdg"
win_wdg="$win_dir/Caf$e Mod.wdg"
[ -f "$linux_wdg" ] || { cat linux-compile.txt; fail "the Linux compile left no archive"; }
[ -f "$win_wdg" ] || { cat win-compile.txt; fail "qlmwc.exe compile left no archive"; }
cmp "$linux_wdg" "$win_wdg" || fail "the archives compiled on Windows and Linux differ"

# The packers list and unpack it, also under a name starting with "-".
cp "$win_wdg" "$projects/-packed caf$e.wdg"
makewdg_win --list -- "-packed caf$e.wdg" | tr -d '\r' > listed.txt
[ -s listed.txt ] || fail "MakeWDG.exe --list printed nothing"
"$linux_dir/MakeWDG/MakeWDG" --list -- "-packed caf$e.wdg" > listed-linux.txt
cmp listed.txt listed-linux.txt || fail "the packers list the archive differently"
makewdg_win --extract -- "-packed caf$e.wdg" "unpacked $e" >/dev/null
"$linux_dir/MakeWDG/MakeWDG" --extract -- "-packed caf$e.wdg" "unpacked linux" >/dev/null
diff -r "unpacked $e" "unpacked linux" || fail "the packers unpack the archive differently"

# A project qlmwc.exe saved reads the same on Linux.
cp -- "$name win.wew" win.wew
qlmwc_linux diff linux.wew win.wew >/dev/null || fail "the project made on Windows differs from the Linux one"

echo "Windows tests passed."
