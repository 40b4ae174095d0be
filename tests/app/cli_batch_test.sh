#!/usr/bin/env bash
# corvessa-cli batch builds one card per record of an information file from
# a template, into a new design or an existing one, orders the cards by box
# count, and lists on stderr the records whose template could not be read.
set -uo pipefail
cli="$1"
design_xml="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

# A template whose text is the field "姓名".
sed "s/<TEXT name=''/<TEXT name='姓名'/" "$design_xml" >"$work/gold.xml"
"$cli" pack "$work/gold.xml" "$work/gold.dst" >/dev/null || fail "pack the template"

printf '姓名,盒数,模板\n,,\n甲,3,\n乙,1,%s\n丙,2,\n' "$work/lost.dst" >"$work/list.csv"
"$cli" batch --csv "$work/list.csv" --template "$work/gold.dst" -o "$work/out.dsn" \
  >"$work/out.txt" 2>"$work/err.txt"
rc=$?
[[ $rc -eq 3 ]] || fail "status $rc with an unreadable template: $(cat "$work/err.txt")"
grep -q "第 4 行：$work/lost.dst（" "$work/err.txt" ||
  fail "the unbuilt record is not reported: $(cat "$work/err.txt")"
"$cli" unpack "$work/out.dsn" "$work/out.xml" >/dev/null || fail "unpack the result"
names="$(grep -o '<NAME>[^<]*</NAME>' "$work/out.xml" | tr '\n' ' ')"
[[ "$(grep -c '<NAME>' "$work/out.xml")" -eq 3 ]] || fail "cards: $names"
# 丙 (box count 2) first; the empty card of 乙 took 甲's box count 3 and sorts
# before 甲 by its empty template path.
[[ "$names" == "<NAME>丙</NAME> "*"<NAME>甲</NAME> " ]] || fail "card order: $names"
grep -q "<TEXT name='姓名'[^>]*>丙</TEXT>" "$work/out.xml" || fail "the field was not filled"

# Into an existing design: its card stays and the new ones follow.
"$cli" pack "$design_xml" "$work/existing.dsn" >/dev/null || fail "pack the design"
printf '姓名,盒数,模板\n,,\n丁,5,%s\n' "$work/gold.dst" >"$work/one.csv"
"$cli" batch --csv "$work/one.csv" --into "$work/existing.dsn" -o "$work/more.dsn" \
  >/dev/null 2>"$work/err.txt" || fail "batch into a design: $(cat "$work/err.txt")"
"$cli" info "$work/more.dsn" | grep -q ': 2 card(s)' || fail "into: $("$cli" info "$work/more.dsn")"

printf '姓名\n' >"$work/bad.csv"
"$cli" batch --csv "$work/bad.csv" -o "$work/bad.dsn" 2>/dev/null && fail "a bad file accepted"
[[ ! -e "$work/bad.dsn" ]] || fail "a bad file wrote a design"
"$cli" batch --csv "$work/list.csv" 2>/dev/null && fail "no output accepted"
# Paths on the command line are from the current folder; a name in the list
# is looked up beside the list before the template folder.
mkdir -p "$work/here/lists"
cp "$work/gold.dst" "$work/here/card.dst"
cp "$work/gold.dst" "$work/here/lists/near.dst"
printf '姓名,模板\n,\n戊,\n己,near\n' >"$work/here/lists/rel.csv"
(cd "$work/here" && "$cli" batch --csv lists/rel.csv --template card.dst -o rel.dsn \
  >/dev/null 2>"$work/err.txt") || fail "relative paths: $(cat "$work/err.txt")"
"$cli" unpack "$work/here/rel.dsn" "$work/rel.xml" >/dev/null || fail "unpack rel.dsn"
grep -q "<TEXT name='姓名'[^>]*>戊</TEXT>" "$work/rel.xml" || fail "--template card.dst not read"
grep -q "<TEXT name='姓名'[^>]*>己</TEXT>" "$work/rel.xml" || fail "near.dst beside the list not read"

# A list without a template column takes the design's first card as its
# template; without any card to take it makes none, says why and fails.
printf '姓名,盒数\n,\n庚,1\n辛,2\n' >"$work/plain.csv"
"$cli" pack "$work/gold.xml" "$work/card.dsn" >/dev/null || fail "pack the card design"
"$cli" batch --csv "$work/plain.csv" --into "$work/card.dsn" -o "$work/plain.dsn" \
  >"$work/out.txt" 2>"$work/err.txt" || fail "list without templates: $(cat "$work/err.txt")"
grep -q "added 2 card(s); saved 3 card(s)" "$work/out.txt" || fail "plain: $(cat "$work/out.txt")"
"$cli" unpack "$work/plain.dsn" "$work/plain.xml" >/dev/null || fail "unpack plain.dsn"
grep -q "<TEXT name='姓名'[^>]*>辛</TEXT>" "$work/plain.xml" || fail "the card was not the template"
"$cli" batch --csv "$work/plain.csv" -o "$work/none.dsn" >/dev/null 2>"$work/err.txt"
rc=$?
[[ $rc -eq 3 ]] || fail "status $rc for a batch that made no card"
grep -q "没有生成名片" "$work/err.txt" || fail "no reason given: $(cat "$work/err.txt")"
[[ ! -e "$work/none.dsn" ]] || fail "a batch without cards wrote a design"

# A list past the column limit is refused whole.
{ printf '姓名'; for i in $(seq 1 1000); do printf ',c%d' "$i"; done; printf '\n,\n'; } \
  >"$work/wide.csv"
"$cli" batch --csv "$work/wide.csv" --template "$work/gold.dst" -o "$work/wide.dsn" \
  >/dev/null 2>"$work/err.txt" && fail "a list of 1001 columns accepted"
grep -q "列数太多" "$work/err.txt" || fail "no message for the columns: $(cat "$work/err.txt")"
[[ ! -e "$work/wide.dsn" ]] || fail "a refused list wrote a design"
echo "cli batch ok"
