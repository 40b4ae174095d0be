#!/usr/bin/env bash
# The command-line tool's output commands: card pictures with the export's
# sizes and turn, the design in curves, and printing to PDF with the print
# path's sheet arithmetic.
set -uo pipefail
cli="$1"
design_xml="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

png_size() {
  local header
  header="$(head -c 24 "$1" | od -An -tx1 | tr -d ' \n')"
  [[ "${header:0:16}" == "89504e470d0a1a0a" ]] || { echo "none"; return; }
  echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}
pdf_pages() { grep -a -o -E '/Type ?/Page([^s]|$)' "$1" | wc -l; }

"$cli" pack "$design_xml" "$work/cards.dsn" >/dev/null || fail "pack"

# A 950 x 270 page with the 10-unit margin.
"$cli" export-png "$work/cards.dsn" -o "$work/full.png" >/dev/null || fail "export-png"
[[ "$(png_size "$work/full.png")" == "960x280" ]] || fail "100 %: $(png_size "$work/full.png")"
grep -aq pHYs "$work/full.png" && fail "a resolution chunk was written"
"$cli" export-png "$work/cards.dsn" --card 2 --scale 50 -o "$work/half.png" >/dev/null ||
  fail "export-png at 50 %"
[[ "$(png_size "$work/half.png")" == "480x140" ]] || fail "50 %: $(png_size "$work/half.png")"
"$cli" export-png "$work/cards.dsn" --scale 50 --turn -o "$work/turned.png" >/dev/null ||
  fail "export-png turned"
[[ "$(png_size "$work/turned.png")" == "140x480" ]] || fail "turned: $(png_size "$work/turned.png")"
"$cli" export-png "$work/cards.dsn" --all-cards --scale 10 -o "$work/each.png" >/dev/null ||
  fail "export-png of all cards"
for n in 1 2 3; do
  [[ "$(png_size "$work/each-$n.png")" == "96x28" ]] || fail "card $n of all"
done
# 254 dots per inch: two pixels a design unit.
"$cli" export-png "$work/cards.dsn" --dpi 254 -o "$work/fine.png" >/dev/null || fail "export-png at 254 dpi"
[[ "$(png_size "$work/fine.png")" == "1920x560" ]] || fail "254 dpi: $(png_size "$work/fine.png")"
"$cli" export-png "$work/cards.dsn" --scale 150 -o "$work/none.png" 2>/dev/null &&
  fail "scaling 150 accepted"
"$cli" export-png "$work/cards.dsn" --scale 50 --dpi 300 -o "$work/none.png" 2>/dev/null &&
  fail "a scaling and a resolution accepted together"
"$cli" export-png "$work/cards.dsn" --card 4 -o "$work/none.png" 2>/dev/null &&
  fail "card 4 of 3 accepted"
"$cli" export-png "$work/cards.dsn" -o "$work/missing/none.png" 2>/dev/null &&
  fail "an unwritable picture reported as written"
[[ ! -e "$work/none.png" ]] || fail "a refused export left a file"

# Texts as outlines with their text records, and no fonts.
"$cli" export-curves "$work/cards.dsn" -o "$work/curves.dsn" >/dev/null || fail "export-curves"
"$cli" unpack "$work/curves.dsn" "$work/curves.xml" >/dev/null || fail "unpack the curves"
[[ "$(grep -c '<TEXTINFO' "$work/curves.xml")" -eq 3 ]] || fail "three text records"
[[ "$(grep -c "from='text'" "$work/curves.xml")" -eq 3 ]] || fail "three outlines"
grep -q '<FONT' "$work/curves.xml" && fail "a font list in curves"
grep -q '<TEXT ' "$work/curves.xml" && fail "a text in curves"
# Never over the design itself, under any spelling of its name.
cp "$work/cards.dsn" "$work/kept.dsn"
ln -s cards.dsn "$work/link.dsn"
for target in "$work/cards.dsn" "$work/./cards.dsn" "$work/../${work##*/}/cards.dsn" "$work/link.dsn"; do
  "$cli" export-curves "$work/cards.dsn" -o "$target" >/dev/null 2>"$work/err"
  status=$?
  [[ $status -eq 1 ]] || fail "export-curves over its input as $target: status $status"
  [[ -s "$work/err" ]] || fail "export-curves over its input as $target said nothing"
  cmp -s "$work/cards.dsn" "$work/kept.dsn" || fail "export-curves wrote over its input as $target"
done
(cd "$work" && "$cli" export-curves ./cards.dsn -o cards.dsn >/dev/null 2>&1)
[[ $? -eq 1 ]] || fail "export-curves ./cards.dsn -o cards.dsn"
cmp -s "$work/cards.dsn" "$work/kept.dsn" || fail "export-curves wrote over ./cards.dsn"

# One page a sheet.
out="$("$cli" print "$work/cards.dsn" --pdf "$work/all.pdf" --all-cards)" || fail "print all"
[[ "$(pdf_pages "$work/all.pdf")" -eq 3 ]] || fail "all cards: $(pdf_pages "$work/all.pdf") pages"
[[ "$out" == "3 sheet(s)"* ]] || fail "print said: $out"
"$cli" print "$work/cards.dsn" --pdf "$work/large.pdf" --scale 200 --bw >/dev/null ||
  fail "print at 200 %"
[[ "$(pdf_pages "$work/large.pdf")" -eq 2 ]] || fail "200 %: $(pdf_pages "$work/large.pdf") pages"
out="$("$cli" print "$work/cards.dsn" --pdf "$work/fit.pdf" --fit)" || fail "print to fit"
[[ "$(pdf_pages "$work/fit.pdf")" -eq 1 ]] || fail "fit: $(pdf_pages "$work/fit.pdf") pages"
[[ "$out" == *" at 156.3"* ]] || fail "fit scale: $out"
"$cli" print "$work/cards.dsn" --pdf "$work/none.pdf" --paper Z9 2>/dev/null &&
  fail "unknown paper accepted"
"$cli" print "$work/cards.dsn" --pdf "$work/none.pdf" --fit --scale 50 2>/dev/null &&
  fail "fit and scale together accepted"
echo "cli output ok"
