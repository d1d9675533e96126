#!/bin/sh
# Installs a build tree into a temporary prefix and uses it the way a user of
# the installed program would: qlmwc starts and compiles a project with the
# shipped sample standard and packer, and qlmw starts offscreen until it is
# ready for use. Usage: scripts/test-install.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# A user who has never run the program: no QLMW_HOME, an empty home.
export HOME="$work/home"
unset QLMW_HOME XDG_DATA_HOME
mkdir -p "$HOME"
data="$HOME/.local/share/qlmw"

for tool in qlmwc MakeWDG; do
  "$prefix/bin/$tool" --version | grep -q "(Quarsel Modwright)" || { echo "$tool --version failed"; exit 1; }
  test -s "$prefix/share/man/man1/$tool.1" || { echo "no man page for $tool"; exit 1; }
done
for f in share/applications/qlmw.desktop share/mime/packages/qlmw.xml \
         share/icons/hicolor/scalable/apps/qlmw.svg share/icons/hicolor/48x48/apps/qlmw.png \
         share/qlmw/Sample.sdb share/qlmw/user.dtb; do
  test -f "$prefix/$f" || { echo "missing $f"; exit 1; }
done

cd "$work"
"$prefix/bin/qlmwc" new mod.wew
test -f "$data/Sample.sdb" || { echo "the user's program folder was not seeded"; exit 1; }
id=$("$prefix/bin/qlmwc" list mod.wew weapons --defaults | head -n 1 | cut -f 1)
"$prefix/bin/qlmwc" add mod.wew weapons "$id"
"$prefix/bin/qlmwc" compile mod.wew --yes
ls "$data"/*.wdg >/dev/null 2>&1 || { echo "compile left no archive in $data"; exit 1; }

if [ -x "$prefix/bin/qlmw" ]; then
  # A user.cfg of its own, so that the program's one-time warning waits for
  # nobody, with the activity log kept: its "ready for use" line tells that
  # start-up has finished.
  "$prefix/bin/qlmwc" config --autosave 0 --keep-log 1 >/dev/null
  log="$data/QLMW Activity Log.rtf"
  QT_QPA_PLATFORM=offscreen "$prefix/bin/qlmw" >"$work/qlmw.out" 2>&1 &
  pid=$!
  ready=0
  for _ in $(seq 1 300); do
    if grep -q "ready for use" "$log" 2>/dev/null; then ready=1; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$ready" = 1 ] || { echo "qlmw did not get ready"; cat "$work/qlmw.out"; exit 1; }
fi
echo "installed tree works"
