#!/usr/bin/env bash
# corvessa-cli batch reads .xlsx and .ods lists written by LibreOffice (the
# first sheet, or one named by --worksheet), and --dry-run prints the field
# mapping, the counts and the problems without making anything.
set -uo pipefail
cli="$1"
design_xml="$2"
lists="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

# A template whose text is the field "姓名".
sed "s/<TEXT name=''/<TEXT name='姓名'/" "$design_xml" >"$work/gold.xml"
"$cli" pack "$work/gold.xml" "$work/gold.dst" >/dev/null || fail "pack the template"

for list in staff.xlsx staff.ods; do
  cp "$lists/$list" "$work/$list"
  "$cli" batch --list "$work/$list" --template "$work/gold.dst" --dry-run \
    >"$work/plan.txt" 2>"$work/err.txt"
  rc=$?
  [[ $rc -eq 0 ]] || fail "$list: dry run status $rc: $(cat "$work/err.txt")"
  grep -q "^  姓名 <- column 姓名$" "$work/plan.txt" || fail "$list: mapping: $(cat "$work/plan.txt")"
  grep -q "^columns that fill nothing: 职位, 手机, 入职, 照片$" "$work/plan.txt" ||
    fail "$list: unused columns: $(cat "$work/plan.txt")"
  grep -q "^records: 3; cards: 3; skipped (no template): 0" "$work/plan.txt" ||
    fail "$list: counts: $(cat "$work/plan.txt")"
  ls "$work"/*.dsn >/dev/null 2>&1 && fail "$list: the dry run wrote a design"

  "$cli" batch --csv "$work/$list" --worksheet 备用 --template "$work/gold.dst" -o "$work/spare.dsn" \
    >"$work/out.txt" 2>"$work/err.txt" || fail "$list: --worksheet: $(cat "$work/err.txt")"
  "$cli" unpack "$work/spare.dsn" "$work/spare.xml" >/dev/null || fail "unpack spare.dsn"
  grep -q "<TEXT name='姓名'[^>]*>赵六</TEXT>" "$work/spare.xml" || fail "$list: the sheet 备用 not read"
  rm -f "$work/spare.dsn"

  "$cli" batch --list "$work/$list" --worksheet 没有 --template "$work/gold.dst" -o "$work/x.dsn" \
    >/dev/null 2>"$work/err.txt" && fail "$list: a missing sheet accepted"
  grep -q "没有名为“没有”的工作表" "$work/err.txt" || fail "$list: $(cat "$work/err.txt")"
done

# A record without a template is counted as skipped, and the dry run says so.
"$cli" batch --list "$work/staff.xlsx" --dry-run >"$work/plan.txt" 2>"$work/err.txt"
rc=$?
[[ $rc -eq 3 ]] || fail "status $rc for records without a template"
grep -q "^records: 3; cards: 0; skipped (no template): 3" "$work/plan.txt" ||
  fail "counts without a template: $(cat "$work/plan.txt")"
grep -q "^  line 3: 没有模板" "$work/plan.txt" || fail "problems: $(cat "$work/plan.txt")"
echo "cli spreadsheet batch ok"
