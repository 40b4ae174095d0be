#!/usr/bin/env bash
# corvessa-cli preflight: a design with one fault of each kind is reported
# finding by finding (exit status 5, as text and as JSON, and for one card),
# pdf and batch warn with the same findings and --strict stops them, and the
# built-in templates filled from a list of people pass without errors.
set -uo pipefail
cli="$1"
faults_xml="$2"
templates="$(dirname "$cli")/template"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" pack "$faults_xml" "$work/faults.dsn" >/dev/null || fail "pack the faulty design"
"$cli" preflight "$work/faults.dsn" >"$work/out.txt" 2>"$work/err.txt"
status=$?
[[ $status -eq 5 ]] || fail "status $status: $(cat "$work/out.txt" "$work/err.txt")"
cat "$work/out.txt"
for id in picture-resolution rgb-picture text-size hairline safe-zone cut-by-trim outside-bleed \
  total-ink missing-font empty-field qr-unreadable overflow; do
  [[ $(grep -c $'\t'"$id"$'\t' "$work/out.txt") -eq 1 ]] || fail "one $id: $(cat "$work/out.txt")"
done
grep -q $'^名片 1\t照片\tpicture-resolution\t错误\t' "$work/out.txt" || fail "picture line"
grep -q "无此字体甲" "$work/out.txt" || fail "the missing face is not named"
grep -q "^印前检查：3 个错误，7 个警告，2 个提示$" "$work/out.txt" || fail "summary"

"$cli" preflight "$work/faults.dsn" --json >"$work/out.json"
[[ $? -eq 5 ]] || fail "json status"
python3 - "$work/out.json" <<'PY' || fail "json: $(cat "$work/out.json")"
import json, sys
findings = json.load(open(sys.argv[1]))
assert len(findings) == 12, len(findings)
keys = {"card", "object", "kind", "id", "severity", "message", "box"}
assert all(set(f) == keys for f in findings)
cut = next(f for f in findings if f["id"] == "cut-by-trim")
assert cut["card"] == 1 and cut["object"] == "色条" and cut["severity"] == "error", cut
assert cut["box"] == {"x": 0.5, "y": 48, "width": 59.5, "height": 8}, cut["box"]
PY
"$cli" preflight "$work/faults.dsn" --card 2 >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "a card the design does not have"

# pdf: the findings as warnings, then the file; --strict writes nothing.
"$cli" pdf "$work/faults.dsn" -o "$work/faults.pdf" >"$work/out.txt" 2>"$work/err.txt" ||
  fail "pdf: $(cat "$work/err.txt")"
[[ $(grep -c "^corvessa-cli: warning: 名片 1" "$work/err.txt") -eq 12 ]] ||
  fail "pdf warnings: $(cat "$work/err.txt")"
[[ -s "$work/faults.pdf" ]] || fail "no pdf"
"$cli" pdf "$work/faults.dsn" -o "$work/strict.pdf" --strict >/dev/null 2>&1
[[ $? -eq 5 ]] || fail "pdf --strict status"
[[ ! -e "$work/strict.pdf" ]] || fail "pdf --strict wrote a file"

# The built-in templates, each filled from a list of people.
{
  printf '姓名,职位,公司,部门,电话,手机,邮箱,地址1,网址\n'
  printf ',,,,,,,,\n'
  printf '张伟,销售经理,芮朔印刷有限公司,市场部,010-6543 2100,138 0013 8000,zhangwei@example.com,北京市朝阳区建国路 88 号,www.example.com\n'
  printf '欧阳晓雯,设计总监,芮朔印刷有限公司,设计部,021-5555 0101,139 1234 5678,ouyang.xiaowen@example.com,上海市浦东新区世纪大道 100 号,www.example.com\n'
  printf '李娜,客户经理,芮朔印刷有限公司,客户服务部,0755-8888 6666,137 0000 1111,lina@example.com,深圳市南山区科技园南区 8 栋,www.example.com\n'
} >"$work/people.csv"
count=0
for template in "$templates"/*.dst; do
  name=$(basename "$template" .dst)
  "$cli" batch --csv "$work/people.csv" --template "$template" -o "$work/$name.dsn" \
    >/dev/null 2>"$work/err.txt" || fail "batch $name: $(cat "$work/err.txt")"
  "$cli" batch --csv "$work/people.csv" --template "$template" -o "$work/strict.dsn" --strict \
    >/dev/null 2>&1 || fail "batch --strict $name"
  echo "== $name"
  "$cli" preflight "$work/$name.dsn" || fail "built-in template $name has errors"
  count=$((count + 1))
done
[[ $count -ge 3 ]] || fail "only $count built-in templates in $templates"
echo "cli preflight ok"
