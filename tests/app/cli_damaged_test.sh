#!/usr/bin/env bash
# corvessa-cli tells a damaged or foreign input design by one message of its
# kind, exits non-zero and writes no target; it uses what could be read of a
# damaged design only when told to with --accept-damaged. Pipes and devices
# are refused at once instead of being waited on.
set -uo pipefail
cli="$1"
design_xml="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }

# A design of many cards, so that half of its compressed form holds whole
# bzip2 blocks and so some of its cards.
{
  sed -n '1,/<CorvessaSheets>/p' "$design_xml" | sed 's/<CorvessaSheets>.*//'
  printf '<CorvessaSheets>'
  card="$(sed -n '/<Corvessa>/,/<\/Corvessa>/p' "$design_xml" | sed 's/^<CorvessaSheets>//; s/<\/CorvessaSheets>.*//')"
  for _ in $(seq 1 1400); do printf '%s\n' "$card"; done
  printf '</CorvessaSheets>\n'
} >"$work/many.xml"
"$cli" pack "$work/many.xml" "$work/many.dsn" >/dev/null || fail "pack"
[[ "$("$cli" info "$work/many.dsn" 2>/dev/null)" == *": 1400 card(s)"* ]] || fail "the whole design"
size=$(stat -c %s "$work/many.dsn")
head -c $((size / 2)) "$work/many.dsn" >"$work/cut.dsn"
head -c $(($(stat -c %s "$work/many.xml") / 2)) "$work/many.xml" >"$work/cut-plain.dsn"
: >"$work/empty.dsn"
printf '姓名,电话\n张三,010-1234\n' >"$work/list.dsn"
mkfifo "$work/pipe.dsn"

# Every command that reads a design: status and the one message; no target.
check() { # expected-status message-part command...
  local expected="$1" part="$2"
  shift 2
  rm -f "$work/out"*
  local err status
  err="$(timeout 20 "$@" 2>&1 >/dev/null)"
  status=$?
  [[ $status -ne 124 ]] || fail "$* hangs"
  [[ $status -eq $expected ]] || fail "$*: status $status, not $expected: $err"
  [[ "$err" == *"$part"* ]] || fail "$*: message '$err' lacks '$part'"
  [[ "$(printf '%s\n' "$err" | grep -c '^corvessa-cli: ')" -eq 1 ]] ||
    fail "$*: not one message: $err"
  local words
  words="$(printf '%s' "$err" | sed 's/“[^”]*”//g; s/corvessa-cli//g; s/--accept-damaged//g')"
  [[ ! "$words" =~ [A-Za-z]{4,} ]] || fail "$*: not all in Chinese: $err"
  [[ "$err" != *"later version"* && "$err" != *"后来的版本"* ]] || fail "$*: says later version"
  if [[ $expected -ne 0 ]]; then
    ! ls "$work"/out* >/dev/null 2>&1 || fail "$*: a target was written"
  fi
}
damaged="已损坏或被截断"
for input in cut.dsn cut-plain.dsn; do
  check 4 "$damaged" "$cli" info "$work/$input"
  check 4 "$damaged" "$cli" resave "$work/$input" "$work/out.dsn"
  check 4 "$damaged" "$cli" render "$work/$input" -o "$work/out.png"
  check 4 "$damaged" "$cli" pdf "$work/$input" -o "$work/out.pdf"
  check 4 "$damaged" "$cli" export-curves "$work/$input" -o "$work/out.dsn"
  check 4 "$damaged" "$cli" template "$work/$input" "$work/out.dst"
done
check 4 "$damaged" "$cli" unpack "$work/cut.dsn" "$work/out.xml"
# Damaged before its first card: nothing to use, still status 4.
head -c 100 "$work/many.dsn" >"$work/stub.dsn"
check 4 "读不出任何名片" "$cli" info "$work/stub.dsn"
check 4 "读不出任何名片" "$cli" resave --accept-damaged "$work/stub.dsn" "$work/out.dsn"
# The same input over itself is left as it was.
cp "$work/cut.dsn" "$work/again.dsn"
"$cli" resave "$work/again.dsn" "$work/again.dsn" 2>/dev/null
[[ $? -eq 4 ]] && cmp -s "$work/cut.dsn" "$work/again.dsn" || fail "resave IN IN replaced a damaged IN"

check 1 "是空文件" "$cli" info "$work/empty.dsn"
check 1 "不是设计文件" "$cli" info "$work/list.dsn"
check 1 "不是普通文件" "$cli" info "$work/pipe.dsn"
check 1 "不是普通文件" "$cli" info /dev/zero
check 1 "文件不存在" "$cli" info "$work/missing.dsn"
check 1 "不是普通文件" "$cli" unpack "$work/pipe.dsn" "$work/out.xml"

# Told to, the tool uses the part and says so.
out="$("$cli" resave --accept-damaged "$work/cut.dsn" "$work/part.dsn" 2>"$work/err.txt")" ||
  fail "--accept-damaged: $(cat "$work/err.txt")"
grep -q "$damaged" "$work/err.txt" || fail "--accept-damaged says nothing"
cards=$("$cli" info "$work/part.dsn" | sed -n 's/.*: \([0-9]*\) card(s)/\1/p')
[[ $cards -gt 0 && $cards -lt 1400 ]] || fail "the part holds $cards cards"
[[ "$("$cli" --help)" == *"--accept-damaged"* ]] || fail "--help does not tell --accept-damaged"

# A batch whose template is a pipe goes on without it instead of waiting.
printf '姓名,模板\n,\n甲,%s\n' "$work/pipe.dsn" >"$work/batch.csv"
timeout 20 "$cli" batch --csv "$work/batch.csv" -o "$work/batch.dsn" >/dev/null 2>"$work/err.txt"
[[ $? -ne 124 ]] || fail "the batch waits on a pipe"
# A list that is itself a pipe is refused at once, with the one message.
mkfifo "$work/list.csv"
timeout 20 "$cli" batch --csv "$work/list.csv" -o "$work/batch.dsn" >/dev/null 2>"$work/err.txt"
status=$?
[[ $status -ne 124 ]] || fail "the batch waits on a list that is a pipe"
[[ $status -eq 1 ]] || fail "a list that is a pipe: status $status"
grep -q "不是普通文件" "$work/err.txt" || fail "a list that is a pipe: $(cat "$work/err.txt")"
echo "ok"
