#!/bin/bash
# Keeps the modder's documents true to the program.
#
#   check-docs.sh blocks DOC SOURCE_DIR QLMWC MAKEWDG SHELLWDG
#     Runs every ```sh block of DOC (a path relative to SOURCE_DIR), in order,
#     in one scratch folder: a program folder holding the sample standard and
#     the packers (QLMW_HOME), qlmwc and MakeWDG on the PATH, an empty HOME.
#     Each block runs under "bash -e"; a block that fails fails the test. A
#     ```text block that follows a sh block with only blank lines between is
#     what the sh block prints on standard output: a line "..." stands for any
#     number of lines, and "..." inside a line for any text.
#     Markers on the line just before a block's fence:
#       <!-- not run: REASON -->  the block is skipped, and says why;
#       <!-- needs: TOOL -->      the block is skipped when TOOL is missing.
#
#   check-docs.sh references SOURCE_DIR QLMWC MAKEWDG DOC...
#     Every image and local link of the documents exists, every picture in
#     docs/images is shown by one of them, and every qlmwc command and option
#     and every MakeWDG option they name (in code blocks and in `code` spans)
#     is one that "qlmwc --help", "qlmwc COMMAND --help" or "MakeWDG --help"
#     describes.
#
#   check-docs.sh names SOURCE_DIR DOC...
#     Every file or folder the developer's documents name in a `code` span
#     exists (as written, under src/ or under src/core/; "<Name>" stands for
#     any text), and every name in a span that begins with a capital letter
#     is a name in the sources or the name of a file ("<Name>" and names
#     beginning "Your" stand for the reader's own).
set -u

fail=0
complain() {
  echo "FAIL: $*"
  fail=1
}

# ------------------------------------------------------------------ blocks

# Splits DOC into numbered block files under DIR: N.sh (the commands),
# N.out (the expected output, when there is one), N.line (the line of the
# fence), N.skip (the reason a block is not run) and N.needs.
split_blocks() {
  awk -v dir="$2" '
    /^```/ && !inside {
      lang = substr($0, 4); sub(/[ \t]+$/, "", lang)
      inside = 1; body = ""
      start = NR
      if (lang == "text" && last_sh != "") { kind = "out"; n = last_sh }
      else if (lang == "sh") { kind = "sh"; count++; n = count }
      else { kind = "other" }
      if (kind == "sh") {
        if (marker ~ /^<!-- not run:/) {
          reason = marker; sub(/^<!-- not run:[ \t]*/, "", reason); sub(/[ \t]*-->$/, "", reason)
          printf "%s", reason > (dir "/" n ".skip"); close(dir "/" n ".skip")
        } else if (marker ~ /^<!-- needs:/) {
          tool = marker; sub(/^<!-- needs:[ \t]*/, "", tool); sub(/[ \t]*-->$/, "", tool)
          printf "%s", tool > (dir "/" n ".needs"); close(dir "/" n ".needs")
        }
        printf "%d", NR > (dir "/" n ".line"); close(dir "/" n ".line")
      }
      next
    }
    /^```[ \t]*$/ && inside {
      inside = 0
      if (kind == "sh" || kind == "out") {
        f = dir "/" n "." kind
        printf "%s", body > f; close(f)
      }
      last_sh = (kind == "sh") ? n : ""
      marker = ""
      next
    }
    inside { body = body $0 "\n"; next }
    /^[ \t]*$/ { next }
    { last_sh = ""; marker = $0 }
  ' "$1"
}

# Whether the actual output (file $2) matches the expected one (file $1).
output_matches() {
  awk '
    function line_matches(e, a,    parts, k, n, pos, at) {
      if (index(e, "...") == 0) return e == a
      n = split_dots(e, parts)
      # the first part anchors at the start, the last at the end
      if (substr(a, 1, length(parts[1])) != parts[1]) return 0
      pos = length(parts[1]) + 1
      for (k = 2; k < n; k++) {
        at = index(substr(a, pos), parts[k])
        if (at == 0) return 0
        pos += at - 1 + length(parts[k])
      }
      if (length(a) - pos + 1 < length(parts[n])) return 0
      return substr(a, length(a) - length(parts[n]) + 1) == parts[n]
    }
    function split_dots(s, parts,    n, at) {
      n = 0
      while ((at = index(s, "...")) > 0) { parts[++n] = substr(s, 1, at - 1); s = substr(s, at + 3) }
      parts[++n] = s
      return n
    }
    FNR == NR { sub(/[ \t\r]+$/, ""); e[++ne] = $0; next }
    { sub(/[ \t\r]+$/, ""); a[++na] = $0 }
    END {
      # m[i, j]: expected lines i.. match actual lines j..
      for (j = na + 1; j >= 1; j--) m[ne + 1, j] = (j == na + 1)
      for (i = ne; i >= 1; i--) {
        for (j = na + 1; j >= 1; j--) {
          if (e[i] == "...") m[i, j] = m[i + 1, j] || (j <= na && m[i, j + 1])
          else m[i, j] = j <= na && line_matches(e[i], a[j]) && m[i + 1, j + 1]
        }
      }
      exit m[1, 1] ? 0 : 1
    }
  ' "$1" "$2"
}

run_blocks() {
  local doc=$1 src=$2 qlmwc=$3 makewdg=$4 shellwdg=$5
  # Global: the exit trap removes it.
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/qlmw-docs.XXXXXX") || exit 1
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/blocks" "$scratch/bin" "$scratch/home" "$scratch/work" "$scratch/program/MakeWDG"
  cp -R "$src/data/." "$scratch/program/"
  cp "$makewdg" "$scratch/program/MakeWDG/MakeWDG"
  cp "$shellwdg" "$scratch/program/MakeWDG/ShellWDG"
  ln -s "$qlmwc" "$scratch/bin/qlmwc"
  ln -s "$makewdg" "$scratch/bin/MakeWDG"
  split_blocks "$src/$doc" "$scratch/blocks"

  local ran=0 n line
  for n in $(cd "$scratch/blocks" && ls -- *.line 2>/dev/null | sed 's/\.line$//' | sort -n); do
    line=$(cat "$scratch/blocks/$n.line")
    local where="$doc:$line"
    if [ -f "$scratch/blocks/$n.skip" ]; then
      local reason
      reason=$(cat "$scratch/blocks/$n.skip")
      if [ -z "$reason" ]; then complain "$where: a block not run must say why"; else echo "skipped $where: $reason"; fi
      continue
    fi
    if [ -f "$scratch/blocks/$n.needs" ]; then
      local tool
      tool=$(cat "$scratch/blocks/$n.needs")
      if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped $where: needs $tool, which is not installed"
        continue
      fi
    fi
    ran=$((ran + 1))
    (
      cd "$scratch/work" || exit 1
      env -i PATH="$scratch/bin:$PATH" HOME="$scratch/home" QLMW_HOME="$scratch/program" \
        LANG=C.UTF-8 TMPDIR="${TMPDIR:-/tmp}" GIT_CONFIG_NOSYSTEM=1 \
        GIT_AUTHOR_NAME="Doc Test" GIT_AUTHOR_EMAIL="doc@test.invalid" \
        GIT_COMMITTER_NAME="Doc Test" GIT_COMMITTER_EMAIL="doc@test.invalid" \
        timeout 300 bash -e "$scratch/blocks/$n.sh" >"$scratch/out" 2>"$scratch/err"
    )
    local rc=$?
    if [ $rc -ne 0 ]; then
      complain "$where: the block exits with $rc"
      echo "--- block"; cat "$scratch/blocks/$n.sh"
      echo "--- its output"; cat "$scratch/out"
      echo "--- its errors"; cat "$scratch/err"
      continue
    fi
    if [ -f "$scratch/blocks/$n.out" ] && ! output_matches "$scratch/blocks/$n.out" "$scratch/out"; then
      complain "$where: the block prints something else than the document shows"
      diff -u "$scratch/blocks/$n.out" "$scratch/out" | sed 1,2d
      echo "--- its errors"; cat "$scratch/err"
    fi
  done
  [ $ran -gt 0 ] || complain "$doc: no shell block was run"
  echo "$doc: $ran blocks run"
}

# -------------------------------------------------------------- references

# Prints the lines of the document's code: the lines of its fenced blocks
# (but output blocks) and its `code` spans, one a line, as "LINE<tab>TEXT".
code_of() {
  awk '
    /^```/ && !inside { inside = 1; lang = substr($0, 4); next }
    /^```[ \t]*$/ && inside { inside = 0; next }
    inside { if (lang != "text") printf "%d\t%s\n", NR, $0; next }
    {
      s = $0
      while ((at = index(s, "`")) > 0) {
        s = substr(s, at + 1)
        end = index(s, "`")
        if (end == 0) break
        printf "%d\t%s\n", NR, substr(s, 1, end - 1)
        s = substr(s, end + 1)
      }
    }
  ' "$1"
}

check_references() {
  local src=$1 qlmwc=$2 makewdg=$3
  shift 3
  help_dir=$(mktemp -d "${TMPDIR:-/tmp}/qlmw-docs-help.XXXXXX") || exit 1
  trap 'rm -rf "$help_dir"' EXIT

  "$qlmwc" --help >"$help_dir/usage" 2>&1 || complain "qlmwc --help fails"
  "$makewdg" --help >"$help_dir/makewdg" 2>&1
  # Commands: the indented words that open the lines of the usage's list.
  local commands
  commands=$(sed -n '/^Commands:/,/^$/p' "$help_dir/usage" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort -u)
  [ -n "$commands" ] || complain "qlmwc --help lists no commands"
  local c
  for c in $commands; do
    "$qlmwc" "$c" --help >"$help_dir/cmd-$c" 2>&1 || complain "qlmwc $c --help fails"
  done
  # The options every command takes are those of the usage's first line.
  head -n 1 "$help_dir/usage" >"$help_dir/global"
  printf '%s\n' "--help -h --version" >>"$help_dir/global"
  cat "$help_dir/usage" "$help_dir"/cmd-* "$help_dir/makewdg" >"$help_dir/all"

  has_option() {  # OPTION FILE...
    local opt=$1
    shift
    grep -qE -- "(^|[^a-z0-9-])$opt([^a-z0-9-]|\$)" "$@"
  }

  local doc
  for doc in "$@"; do
    local path="$src/$doc" dir
    dir=$(dirname "$path")
    [ -f "$path" ] || { complain "$doc does not exist"; continue; }

    # Pictures and local links.
    local target
    while IFS=$'\t' read -r line target; do
      target=${target%%#*}
      target=${target%% *}
      [ -z "$target" ] && continue
      # A link with a scheme points outside the repository: not checked here.
      case $target in *://* | mailto:*) continue ;; esac
      [ -e "$dir/$target" ] || complain "$doc:$line: $target does not exist"
    done < <(awk '{
        s = $0
        while (match(s, /\]\([^)]+\)/)) {
          printf "%d\t%s\n", NR, substr(s, RSTART + 2, RLENGTH - 3)
          s = substr(s, RSTART + RLENGTH)
        }
        s = $0
        while (match(s, /<img [^>]*src="[^"]+"/)) {
          t = substr(s, RSTART, RLENGTH); sub(/.*src="/, "", t); sub(/"$/, "", t)
          printf "%d\t%s\n", NR, t
          s = substr(s, RSTART + RLENGTH)
        }
      }' "$path")

    # A code span that runs over a line end would escape the checks below.
    while IFS=$'\t' read -r line text; do
      complain "$doc:$line: a code span runs over the end of the line"
    done < <(awk '/^```/ { inside = !inside; next } !inside && gsub(/`/, "`") % 2 == 1 { printf "%d\t%s\n", NR, $0 }' "$path")

    # Commands and options.
    local text tool words i w cmd expect_value
    while IFS=$'\t' read -r line text; do
      # A bare long option in a span: one of qlmwc's or MakeWDG's (the
      # program's own switches have one dash).
      if [[ $text =~ ^--[a-z][a-z0-9-]*$ ]]; then
        has_option "$text" "$help_dir/all" || complain "$doc:$line: $text is no option of qlmwc or MakeWDG"
        continue
      fi
      # Every qlmwc or MakeWDG command in the line, up to a shell operator.
      read -r -a words <<<"$(printf '%s' "$text" | sed 's/[|;&()<>`]/ & /g')"
      i=0
      while [ $i -lt ${#words[@]} ]; do
        w=${words[$i]}
        w=${w#\"}
        w=${w##*/}
        i=$((i + 1))
        [ "$w" = qlmwc ] || [ "$w" = MakeWDG ] || continue
        tool=$w
        cmd=""
        expect_value=0
        while [ $i -lt ${#words[@]} ]; do
          w=${words[$i]}
          case $w in '|' | ';' | '&' | '(' | ')' | '<' | '>' | '`') break ;; esac
          i=$((i + 1))
          if [ $expect_value = 1 ]; then expect_value=0; continue; fi
          case $w in
            --) ;;
            --program-folder) expect_value=1 ;;
            -*)
              local opt=${w%%=*}
              [[ $opt =~ ^--?[A-Za-z][a-z0-9-]*$ ]] || continue
              if [ $tool = MakeWDG ]; then
                has_option "$opt" "$help_dir/makewdg" || complain "$doc:$line: MakeWDG has no option $opt"
              elif [ -n "$cmd" ] && [ -f "$help_dir/cmd-$cmd" ]; then
                has_option "$opt" "$help_dir/cmd-$cmd" "$help_dir/global" ||
                  complain "$doc:$line: qlmwc $cmd has no option $opt"
              else
                has_option "$opt" "$help_dir/global" || complain "$doc:$line: qlmwc has no option $opt (before its command)"
              fi
              ;;
            *)
              if [ $tool = qlmwc ] && [ -z "$cmd" ]; then
                cmd=$w
                # A word in capitals or a variable stands for any command.
                if [[ $cmd =~ ^[a-z][a-z-]*$ ]] && ! grep -qx -- "$cmd" <<<"$commands"; then
                  complain "$doc:$line: qlmwc has no command $cmd"
                fi
              fi
              ;;
          esac
        done
      done
    done < <(code_of "$path")
  done

  # Every picture of docs/images is shown somewhere.
  local img
  for img in "$src"/docs/images/*.png; do
    [ -e "$img" ] || continue
    local name
    name=$(basename "$img")
    (cd "$src" && grep -q "images/$name" "$@") || complain "docs/images/$name is shown by no document"
  done
  echo "checked the references of: $*"
}

# ------------------------------------------------------------------- names

# Whether a path named by a developer's document exists: as written, under
# src/ or under src/core/; a "<Name>" in it stands for any text.
path_exists() {  # SOURCE_DIR PATH
  local src=$1 p=$2 base
  p=$(printf '%s' "$p" | sed 's/<[^>]*>/*/g')
  for base in "$src" "$src/src" "$src/src/core"; do
    # shellcheck disable=SC2086  # the placeholders are globs
    compgen -G "$base/${p%/}" >/dev/null && return 0
  done
  return 1
}

check_names() {
  local src=$1
  shift
  local doc path line text
  for doc in "$@"; do
    path="$src/$doc"
    [ -f "$path" ] || { complain "$doc does not exist"; continue; }
    while IFS=$'\t' read -r line text; do
      case $text in
        .* | *' '* | *'"'*) ;;
        */* | *.h | *.cpp | *.md | *.sh | *.cmake)
          if [[ $text == */* ]]; then
            path_exists "$src" "$text" || complain "$doc:$line: $text does not exist"
          elif [ -z "$(find "$src/src" "$src/tools" "$src/tests" -name "$text" -print -quit 2>/dev/null)" ]; then
            complain "$doc:$line: no file is named $text"
          fi
          continue
          ;;
      esac
      # Names: every word that begins with a capital letter is a name in the
      # code or the name of a file; "<Name>" and names beginning "Your" stand
      # for the reader's own.
      local name
      for name in $(printf '%s' "$text" | sed 's/<[^>]*>//g; s/"[^"]*"//g' | grep -oE '[A-Za-z_][A-Za-z0-9_]*' | grep '^[A-Z]' | grep -v '^Your[A-Z]' | sort -u); do
        grep -rqw --include='*.h' --include='*.cpp' -- "$name" "$src/src" "$src/tools" "$src/tests" 2>/dev/null ||
          [ -n "$(find "$src/src" "$src/tools" "$src/tests" -name "$name.*" -print -quit 2>/dev/null)" ] ||
          complain "$doc:$line: the code has no $name"
      done
    done < <(awk '/^```/ { inside = !inside; next } !inside {
        s = $0
        while ((at = index(s, "`")) > 0) {
          s = substr(s, at + 1); end = index(s, "`"); if (end == 0) break
          printf "%d\t%s\n", NR, substr(s, 1, end - 1); s = substr(s, end + 1)
        }
      }' "$path")
  done
  echo "checked the names of: $*"
}

case ${1:-} in
  blocks)
    [ $# -eq 6 ] || { echo "usage: $0 blocks DOC SOURCE_DIR QLMWC MAKEWDG SHELLWDG"; exit 2; }
    run_blocks "$2" "$3" "$4" "$5" "$6"
    ;;
  references)
    [ $# -ge 5 ] || { echo "usage: $0 references SOURCE_DIR QLMWC MAKEWDG DOC..."; exit 2; }
    src=$2 q=$3 m=$4
    shift 4
    check_references "$src" "$q" "$m" "$@"
    ;;
  names)
    [ $# -ge 3 ] || { echo "usage: $0 names SOURCE_DIR DOC..."; exit 2; }
    src=$2
    shift 2
    check_names "$src" "$@"
    ;;
  *)
    echo "usage: $0 blocks|references|names ..."
    exit 2
    ;;
esac
exit $fail
