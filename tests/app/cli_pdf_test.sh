#!/usr/bin/env bash
# corvessa-cli pdf and batch --pdf: print-ready PDFs of a design (texts as
# outlines or in embedded fonts) and of a
# thousand-card batch, whose outlined texts reuse their glyphs: the glyph
# fonts of a thousand cards are those of the first few.
set -uo pipefail
cli="$1"
template_xml="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" pack "$template_xml" "$work/card.dst" >/dev/null || fail "pack the template"
"$cli" pdf "$work/card.dst" -o "$work/card.pdf" >"$work/out.txt" 2>&1 ||
  fail "pdf: $(cat "$work/out.txt")"
grep -q "^2 page(s) of 1 card(s)" "$work/out.txt" || fail "front and back: $(cat "$work/out.txt")"
pdfinfo -box "$work/card.pdf" | grep -q "^TrimBox: *31.18 *31.18 *286.30 *184.25" ||
  fail "trim box: $(pdfinfo -box "$work/card.pdf")"
"$cli" pdf "$work/card.dst" -o "$work/whole.pdf" --single-page --no-marks >/dev/null ||
  fail "single page"
pdfinfo "$work/whole.pdf" | grep -q "^Pages: *1$" || fail "single page count"
# --fonts: the texts in embedded fonts, found again as text; --outlines after
# it takes the default back.
"$cli" pdf "$work/card.dst" -o "$work/fonts.pdf" --fonts >/dev/null || fail "fonts"
pdffonts "$work/fonts.pdf" | grep -q "CID Type 0C *Identity-H *yes *yes *yes" ||
  fail "embedded fonts: $(pdffonts "$work/fonts.pdf")"
[[ -n "$(pdftotext "$work/fonts.pdf" - | tr -d '[:space:]')" ]] || fail "no text in fonts.pdf"
"$cli" pdf "$work/card.dst" -o "$work/outlines.pdf" --fonts --outlines >/dev/null || fail "outlines"
pdffonts "$work/outlines.pdf" | grep -q "Type 3" || fail "outlines: $(pdffonts "$work/outlines.pdf")"
# The press's choices: the flip named in the slug, black overprinting and
# PDF/X-1a asked for by name.
"$cli" pdf "$work/card.dst" -o "$work/press.pdf" --sheet A4 --duplex short --overprint-black \
  --pdfx 1a >/dev/null || fail "duplex, overprint and version"
pdftotext "$work/press.pdf" - | grep -q "短边翻转" || fail "flip not in the slug"
pdfinfo "$work/press.pdf" | grep -q "^PDF version: *1.3" || fail "not PDF/X-1a: $(pdfinfo "$work/press.pdf")"
"$cli" pdf "$work/card.dst" -o "$work/bad.pdf" --sheet A9 2>/dev/null && fail "sheet A9 accepted"
[[ ! -e "$work/bad.pdf" ]] || fail "a refused request wrote a file"

# A thousand people, each a card of the template.
{
  printf '姓名,职位,公司,手机,邮箱,地址1\n,,,,,\n'
  for i in $(seq 1 1000); do
    printf '张%d,销售经理,芮朔印刷有限公司,139%08d,user%d@corvessa.example,北京市朝阳区建国路%d号\n' \
      "$i" "$i" "$i" "$i"
  done
} >"$work/people.csv"
"$cli" batch --csv "$work/people.csv" --template "$work/card.dst" -o "$work/people.dsn" \
  --pdf "$work/people.pdf" --sheet SRA3 >"$work/out.txt" 2>&1 || fail "batch: $(cat "$work/out.txt")"
design=$(stat -c %s "$work/people.dsn")
pdf=$(stat -c %s "$work/people.pdf")
pages=$(pdfinfo "$work/people.pdf" | sed -n 's/^Pages: *//p')
# 21 cards a sheet: 48 sheet pairs.
[[ "$pages" -eq 96 ]] || fail "sheets: $pages"
echo "thousand-card batch: design file $design bytes, print PDF on SRA3 sheets $pdf bytes"

# Glyph reuse: ten cards of the same people need as many Type 3 fonts.
head -n 12 "$work/people.csv" >"$work/ten.csv"
"$cli" batch --csv "$work/ten.csv" --template "$work/card.dst" --pdf "$work/ten.pdf" \
  --sheet SRA3 >/dev/null 2>&1 || fail "ten cards"
fonts() { grep -ac "/Subtype */Type3" "$1"; }
[[ "$(fonts "$work/ten.pdf")" -eq "$(fonts "$work/people.pdf")" ]] ||
  fail "glyph fonts: $(fonts "$work/ten.pdf") for ten cards, $(fonts "$work/people.pdf") for 1000"

echo "cli pdf ok"
