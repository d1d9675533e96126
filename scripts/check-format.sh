#!/bin/sh
# Checks that the C++ lines changed since .clang-format was committed are
# formatted as it says, and names the files where they are not. The code
# older than that keeps its hand-made layout (aligned tables read better than
# what a formatter makes of them); new and changed lines follow the file.
# Versions of clang-format format differently: the style is kept with
# Debian 12's (clang-format 14), which QLMW_CLANG_FORMAT may replace.
#
# Usage: scripts/check-format.sh [--fix] [BASE]
#   --fix  formats the changed lines in place
#   BASE   the commit to compare with (default: the one that added .clang-format)
set -eu
cd "$(dirname "$0")/.."
fix=""
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
fmt=${QLMW_CLANG_FORMAT:-}
if [ -z "$fmt" ]; then
  for c in clang-format-14 clang-format; do
    if command -v "$c" >/dev/null 2>&1; then fmt=$c; break; fi
  done
fi
if [ -z "$fmt" ]; then
  echo "check-format.sh: clang-format not found (scripts/deps.sh installs it)" >&2
  exit 1
fi
base=${1:-$(git log --diff-filter=A --format=%H -- .clang-format | tail -n 1)}
if [ -z "$base" ] || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "check-format.sh: no history to compare with (a shallow clone?); give BASE" >&2
  exit 1
fi
bad=""
count=0
for f in $(git diff --name-only --diff-filter=AMR "$base" -- '*.cpp' '*.h'); do
  [ -f "$f" ] || continue
  # The new side's line ranges of every hunk: "@@ -a,b +c,d @@".
  ranges=$(git diff -U0 "$base" -- "$f" | sed -n 's/^@@ [^+]*+\([0-9]*\)\(,\([0-9]*\)\)\{0,1\} @@.*/\1 \3/p' |
    awk '{ n = ($2 == "") ? 1 : $2; if (n > 0) printf " --lines=%d:%d", $1, $1 + n - 1 }')
  [ -n "$ranges" ] || continue
  count=$((count + 1))
  if [ -n "$fix" ]; then
    # shellcheck disable=SC2086
    "$fmt" --style=file -i $ranges "$f"
  elif ! "$fmt" --style=file --dry-run -Werror $ranges "$f" >/dev/null 2>&1; then
    bad="$bad $f"
  fi
done
if [ -n "$bad" ]; then
  echo "check-format.sh: changed lines not formatted as .clang-format says (scripts/check-format.sh --fix formats them):" >&2
  for f in $bad; do echo "  $f" >&2; done
  exit 1
fi
echo "check-format.sh: changed lines of $count files formatted (since ${base%"${base#???????}"})"
