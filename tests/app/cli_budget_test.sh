#!/usr/bin/env bash
# A design past a budget of what one design may hold (objects, the length of
# one text, the pixels of its pictures) is refused by every command that
# reads it: one message says which budget and how to read it anyway, the
# status is not zero and no target is written. With --accept-large it is read
# whole (it may be the user's own large work), and a batch that saves a
# design past the budget of objects says so. The budgets are small settings
# here.
set -uo pipefail
cli="$1"
design_xml="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*"; exit 1; }

# Two different pictures of about 0.6 million pixels each, drawn by the tool.
"$cli" pack "$design_xml" "$work/card.dsn" >/dev/null || fail "pack the card"
"$cli" render "$work/card.dsn" --zoom 1.5 -o "$work/a.png" >/dev/null || fail "render a"
"$cli" render "$work/card.dsn" --zoom 1.6 -o "$work/b.png" >/dev/null || fail "render b"

mkdir -p "$XDG_CONFIG_HOME/Corvessa"
printf '[1x20]\nMostDesignObjects=1000\nMostTextLength=1000\nMostDesignMegapixels=1\n' \
  >"$XDG_CONFIG_HOME/Corvessa/Corvessa.ini"

rectangles() { for _ in $(seq 1 "$1"); do printf "<RECTANGLE name='' a='1,1' b='9,9' style='0' fill='0'/>"; done; }
picture_card() { # id file
  printf "<Corvessa><IMAGE id='%s' type='PNG'><BASE64 size='%s'>%s</BASE64></IMAGE>" \
    "$1" "$(stat -c %s "$2")" "$(base64 -w0 "$2")"
  printf "<METAFILE name='' a='1,1' b='99,99' id='%s'/></Corvessa>" "$1"
}
design() { # xml-file dsn-file
  "$cli" pack "$1" "$2" >/dev/null || fail "pack $1"
}
{ printf '<CorvessaSheets><Corvessa>'; rectangles 600; printf '</Corvessa><Corvessa>'
  rectangles 401; printf '</Corvessa></CorvessaSheets>'; } >"$work/objects.xml"
{ printf "<CorvessaSheets><Corvessa><TEXT name='' fontresource='-1' pos='1,1' direction='3' font='0' cmyk='FF000000' space='0'>"
  head -c 1001 /dev/zero | tr '\0' 'x'; printf '</TEXT></Corvessa></CorvessaSheets>'; } >"$work/text.xml"
{ printf '<CorvessaSheets>'; picture_card 1 "$work/a.png"; picture_card 1 "$work/b.png"
  printf '</CorvessaSheets>'; } >"$work/pixels.xml"
# The same picture on two cards counts once.
{ printf '<CorvessaSheets>'; picture_card 1 "$work/a.png"; picture_card 1 "$work/a.png"
  printf '</CorvessaSheets>'; } >"$work/one-picture.xml"
for name in objects text pixels one-picture; do design "$work/$name.xml" "$work/$name.dsn"; done

check() { # message-part command...
  local part="$1"
  shift
  rm -f "$work/out"*
  local err status
  err="$(timeout 60 "$@" 2>&1 >/dev/null)"
  status=$?
  [[ $status -ne 124 ]] || fail "$* takes too long"
  [[ $status -ne 0 ]] || fail "$*: status 0"
  [[ "$err" == *"$part"* ]] || fail "$*: message '$err' lacks '$part'"
  [[ "$(printf '%s\n' "$err" | grep -c .)" -eq 1 ]] || fail "$*: more than one message: $err"
  ! ls "$work"/out* >/dev/null 2>&1 || fail "$*: a target was written"
}
for case in "objects:对象超过了一个设计允许的 1000 个" "text:超过了允许的 1000 个字符" \
            "pixels:图像一共超过了一个设计允许的 1 百万像素"; do
  input="$work/${case%%:*}.dsn"
  part="${case#*:}"
  check "$part" "$cli" info "$input"
  check "$part" "$cli" resave "$input" "$work/out.dsn"
  check "$part" "$cli" template "$input" "$work/out.dst"
  check "$part" "$cli" render "$input" -o "$work/out.png"
  check "$part" "$cli" pdf "$input" -o "$work/out.pdf"
  check "$part" "$cli" export-curves "$input" -o "$work/out.dsn"
  check "--accept-large" "$cli" info "$input"
done
# --accept-large reads it whole and writes the target.
for case in "objects:2 card(s):objects: 401" "text:1 card(s):objects: 1" \
            "pixels:2 card(s):objects: 1"; do
  IFS=: read -r name cards objects <<<"$case"
  rm -f "$work/out"*
  "$cli" resave --accept-large "$work/$name.dsn" "$work/out.dsn" >/dev/null 2>"$work/err.txt" ||
    fail "resave --accept-large $name: $(cat "$work/err.txt")"
  info="$("$cli" info --accept-large "$work/out.dsn" 2>&1)" || fail "info --accept-large: $info"
  [[ "$info" == *": $cards"* ]] || fail "$name: not every card: $info"
  [[ "$info" == *"$objects"* ]] || fail "$name: objects lost: $info"
  "$cli" render --accept-large "$work/$name.dsn" -o "$work/out.png" >/dev/null 2>&1 ||
    fail "render --accept-large $name"
  [[ -s "$work/out.png" ]] || fail "render --accept-large $name wrote nothing"
done
[[ "$("$cli" --help)" == *"--accept-large"* ]] || fail "--help does not tell --accept-large"

# A batch saves what it built past the budget of objects, and says how it is
# read again: 501 cards of two rectangles.
"$cli" pack "$design_xml" "$work/two.dst" >/dev/null || fail "pack the template"
{ printf '姓名,盒数\n,\n'; seq 1 501 | sed 's/$/,1/'; } >"$work/many.csv"
"$cli" batch --csv "$work/many.csv" --template "$work/two.dst" -o "$work/many.dsn" \
  >/dev/null 2>"$work/err.txt" || fail "batch past the budget: $(cat "$work/err.txt")"
grep -q "对象超过了一个设计允许的 1000 个.*--accept-large" "$work/err.txt" ||
  fail "the batch does not warn: $(cat "$work/err.txt")"
info="$("$cli" info --accept-large "$work/many.dsn" 2>&1)" || fail "the batch's design: $info"
[[ "$info" == *": 501 card(s)"* ]] || fail "the batch's design has not every card"
# A design refused over itself stays as it was.
cp "$work/objects.dsn" "$work/again.dsn"
"$cli" resave "$work/again.dsn" "$work/again.dsn" 2>/dev/null && fail "resave IN IN past a budget"
cmp -s "$work/objects.dsn" "$work/again.dsn" || fail "resave IN IN replaced IN"

"$cli" resave "$work/one-picture.dsn" "$work/out.dsn" >/dev/null 2>&1 ||
  fail "one picture on two cards refused"
# With the budgets as they are by default, the designs are read.
rm "$XDG_CONFIG_HOME/Corvessa/Corvessa.ini"
for name in objects text pixels; do
  "$cli" resave "$work/$name.dsn" "$work/out-$name.dsn" >/dev/null 2>&1 ||
    fail "$name refused by the default budgets"
done
echo "ok"
