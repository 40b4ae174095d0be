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
grep -q "line 4: template $work/lost.dst could not be read" "$work/err.txt" ||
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
echo "cli batch ok"
