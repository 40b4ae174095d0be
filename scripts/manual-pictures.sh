#!/usr/bin/env bash
# Makes the pictures of the manual (docs/manual) with the program itself, so
# that they show the program as it is: pictures of the main window from
# `corvessa --screenshot` on a virtual X display, and pictures of cards from
# `corvessa-cli`. Every window picture starts from a fresh home folder, as a
# customer's first start does.
# Usage: scripts/manual-pictures.sh [PROGRAM_FOLDER] [OUT_FOLDER]
#   PROGRAM_FOLDER holds corvessa and corvessa-cli
#                  (default: build/release/src/app; /usr/bin for the package)
#   OUT_FOLDER     receives the pictures (default: docs/manual/pictures)
set -euo pipefail
export LC_ALL=C.UTF-8
root="$(cd "$(dirname "$0")/.." && pwd)"
programs="$(realpath "${1:-$root/build/release/src/app}")"
out="$(realpath -m "${2:-$root/docs/manual/pictures}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The built-in templates lie beside a built program and in share/corvessa of
# an installed one.
templates="$programs/template"
[[ -d "$templates" ]] || templates="$programs/../share/corvessa/template"
first_template="$templates/商务蓝.dst"
[[ -f "$first_template" ]] || { echo "manual-pictures: no built-in templates in $templates" >&2; exit 1; }

fresh_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  export XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/runtime"
}
# window NAME [FILE ...]: the main window with the files opened.
window() {
  fresh_home
  (unset QT_QPA_PLATFORM
   xvfb-run -a -s "-screen 0 1280x800x24" "$programs/corvessa" --screenshot "$out/$1.png" "${@:2}")
}
cli() {
  QT_QPA_PLATFORM=offscreen "$programs/corvessa-cli" "$@" >/dev/null
}

fresh_home
window window-new
window window-template "$first_template"

number=0
for template in "$templates"/*.dst; do
  number=$((number + 1))
  cli export-png "$template" -o "$out/template-$number.png"
done

# The designs of the pages on texts and on colours.
for sample in texts colours qr-code; do
  cli pack "$root/docs/manual/samples/$sample.xml" "$work/$sample.dsn"
  cli export-png "$work/$sample.dsn" -o "$out/$sample.png"
done

# A card with the program's icon as a picture, as a logo would be inserted.
rsvg-convert -w 256 -h 256 "$root/packaging/corvessa.svg" -o "$work/logo.png"
logo="$(base64 -w0 "$work/logo.png")"
sed -e "s|@LOGO_SIZE@|$(stat -c %s "$work/logo.png")|" -e "s|@LOGO@|$logo|" \
  "$root/docs/manual/samples/pictures.xml.in" >"$work/pictures.xml"
cli pack "$work/pictures.xml" "$work/pictures.dsn"
cli export-png "$work/pictures.dsn" -o "$out/pictures.png"

# A box of three cards from an information file: line 1 the keys, line 2 the
# prefixes, then one record per card.
cat >"$work/list.csv" <<'LIST'
模板,姓名,职位,公司,电话,手机,邮箱,地址1,盒数
,,,,电话 ,手机 ,邮箱 ,,
商务蓝,赵敏,销售经理,芮朔印刷有限公司,010-6543 2101,139 1111 2222,zhaomin@example.com,北京市朝阳区建国路 88 号,2
中国红,钱进,技术总监,芮朔印刷有限公司,021-6400 1234,139 3333 4444,qianjin@example.com,上海市徐汇区漕溪北路 100 号,1
清新竖版,孙丽,客户代表,芮朔印刷有限公司,020-8888 6667,139 5555 6666,sunli@example.com,广州市天河区体育西路 9 号,3
LIST
cp "$work/list.csv" "$out/list.csv"
fresh_home
cli batch --csv "$work/list.csv" -o "$work/box.dsn"
window window-batch "$work/box.dsn"
cli export-png "$work/box.dsn" --all-cards -o "$out/box.png"
# The print-ready PDF of the box: the front of the first card on its own
# page, and the cards imposed on an A4 sheet, drawn by poppler.
cli pdf "$work/box.dsn" -o "$work/box.pdf"
pdftoppm -png -r 100 -f 1 -l 1 -singlefile "$work/box.pdf" "$out/pdf-face"
cli pdf "$work/box.dsn" -o "$work/sheet.pdf" --sheet A4
pdftoppm -png -r 40 -f 1 -l 1 -singlefile "$work/sheet.pdf" "$out/pdf-sheet"
echo "manual pictures written to $out"
ls "$out"
