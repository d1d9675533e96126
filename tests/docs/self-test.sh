#!/bin/bash
# The document checker must fail where a document and the program part: a
# changed output, a failing command, an unknown command or option, a missing
# or unused picture. Each case is a small document in a scratch source tree.
# Usage: self-test.sh SOURCE_DIR QLMWC MAKEWDG SHELLWDG
set -u
src=$1 qlmwc=$2 makewdg=$3 shellwdg=$4
check="$src/tests/docs/check-docs.sh"
tree=$(mktemp -d "${TMPDIR:-/tmp}/qlmw-docs-self.XXXXXX") || exit 1
trap 'rm -rf "$tree"' EXIT
ln -s "$src/data" "$tree/data"
mkdir -p "$tree/docs/images"
failures=0

# CASE NAME, the document on stdin; then EXPECT ok|fail [MESSAGE].
doc() { cat >"$tree/docs/$1.md"; }
expect() {  # NAME MODE(blocks|references|names) ok|fail [MESSAGE]
  local name=$1 mode=$2 want=$3 message=${4:-} out rc
  if [ "$mode" = blocks ]; then
    out=$(bash "$check" blocks "docs/$name.md" "$tree" "$qlmwc" "$makewdg" "$shellwdg" 2>&1)
  elif [ "$mode" = names ]; then
    out=$(bash "$check" names "$tree" "docs/$name.md" 2>&1)
  else
    out=$(bash "$check" references "$tree" "$qlmwc" "$makewdg" "docs/$name.md" 2>&1)
  fi
  rc=$?
  if [ "$want" = ok ] && [ $rc -ne 0 ]; then
    echo "FAIL: $name: the checker refused a good document:"; echo "$out"; failures=$((failures + 1))
  elif [ "$want" = fail ] && [ $rc -eq 0 ]; then
    echo "FAIL: $name: the checker passed a faulty document:"; echo "$out"; failures=$((failures + 1))
  elif [ -n "$message" ] && ! grep -qF -- "$message" <<<"$out"; then
    echo "FAIL: $name: expected \"$message\" in:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
  rm -f "$tree/docs/$name.md"
}

fence='```'

doc good <<EOF
Text.

${fence}sh
qlmwc new mod.wew
qlmwc list mod.wew weapons --defaults | head -n 3
${fence}

${fence}text
Created mod.wew on the standard ...
...
QW-Gatling	Rotary Slug Gun
${fence}

The state carries on to the next block:

${fence}sh
test -f mod.wew
${fence}

<!-- not run: it would need a display -->
${fence}sh
qlmw
${fence}
EOF
expect good blocks ok "skipped docs/good.md:21: it would need a display"

doc changed-output <<EOF
${fence}sh
qlmwc new mod.wew
${fence}

${fence}text
Created mod.wew on another standard
${fence}
EOF
expect changed-output blocks fail "the block prints something else than the document shows"

doc failing-command <<EOF
${fence}sh
qlmwc add missing.wew weapons QW-Mortar
echo "never reached"
${fence}
EOF
expect failing-command blocks fail "the block exits with 1"

doc silent-skip <<EOF
<!-- not run: -->
${fence}sh
qlmwc new mod.wew
${fence}

${fence}sh
true
${fence}
EOF
expect silent-skip blocks fail "a block not run must say why"

doc no-blocks <<EOF
Only \`qlmwc new\` in prose.
EOF
expect no-blocks blocks fail "no shell block was run"

printf 'png' >"$tree/docs/images/shown.png"
doc good-references <<EOF
![A picture](images/shown.png) and [the cookbook](good-references.md).
Run \`qlmwc validate mod.wew --json\`, \`qlmwc --strict info mod.wew\` or
\`MakeWDG --list mod.wdg\`; \`--force\` belongs to compile.

${fence}sh
qlmwc --program-folder /tmp/prog compile mod.wew --flag copy=1 | tail -n 1
git diff --stat
${fence}
EOF
expect good-references references ok

doc unknown-command <<EOF
Run \`qlmwc valdate mod.wew\`.
EOF
expect unknown-command references fail "qlmwc has no command valdate"

doc unknown-option <<EOF
${fence}sh
qlmwc validate mod.wew --jsn
${fence}
EOF
expect unknown-option references fail "qlmwc validate has no option --jsn"

doc option-of-another-command <<EOF
Give \`qlmwc validate mod.wew --force\`.
EOF
expect option-of-another-command references fail "qlmwc validate has no option --force"

doc unknown-bare-option <<EOF
The option \`--frobnicate\` does it.
EOF
expect unknown-bare-option references fail "--frobnicate is no option of qlmwc or MakeWDG"

doc unknown-packer-option <<EOF
Run \`MakeWDG --lst mod.wdg\`.
EOF
expect unknown-packer-option references fail "MakeWDG has no option --lst"

doc split-span <<EOF
Run \`qlmwc
valdate mod.wew\` now.
EOF
expect split-span references fail "docs/split-span.md:1: a code span runs over the end of the line"

doc missing-picture <<EOF
![A picture](images/shown.png) ![Gone](images/gone.png)
EOF
expect missing-picture references fail "images/gone.png does not exist"

printf 'png' >"$tree/docs/images/unused.png"
doc unused-picture <<EOF
![A picture](images/shown.png)
EOF
expect unused-picture references fail "docs/images/unused.png is shown by no document"

# A developer's document names real files and names of the sources.
mkdir -p "$tree/src/core/model" "$tree/tools" "$tree/tests"
printf '%s\n' 'struct ItemRecord {};' 'void MarkChanged();' >"$tree/src/core/model/ItemRecord.h"
doc good-names <<EOF
The record (\`ItemRecord\`, \`model/ItemRecord.h\`, \`src/core/model/<Name>.h\`)
changes through \`MarkChanged(project, area)\`; your editor is \`YourEditor\`,
in \`src/core/model/\`; \`.wew\` files and \`"Quoted Texts"\` are not names.
EOF
expect good-names names ok

doc missing-file <<EOF
Read \`model/ItemRecords.h\` first.
EOF
expect missing-file names fail "docs/missing-file.md:1: model/ItemRecords.h does not exist"

doc missing-bare-file <<EOF
Read \`ItemOps.h\` first.
EOF
expect missing-bare-file names fail "no file is named ItemOps.h"

doc missing-name <<EOF
Convert with \`ToQt\` / \`FromQt(text)\`.
EOF
expect missing-name names fail "docs/missing-name.md:1: the code has no ToQt"

[ $failures -eq 0 ] || { echo "$failures cases failed"; exit 1; }
echo "every case behaves"
