#!/usr/bin/env bash
# Runs the real program under a virtual X display and exports the print PDF
# with real X input: 文件 › 导出印刷PDF... from the keyboard, the dialog
# accepted with Enter as it offers itself (the design's name with .pdf),
# and the message that the export is done closed with Enter. The earlier
# file of that name is replaced by a one-page PDF with the design's text and
# its picture.
set -uo pipefail
program="$1" cli="$2" probe="$3" design_xml="$4"
source "$(dirname "$0")/x_session.sh"

"$cli" pack "$design_xml" "$work/design.dsn" >/dev/null || fail "pack"
"$cli" render "$design_xml" -o "$work/reference.png" >/dev/null || fail "render"
printf 'earlier' >"$work/design.pdf"
# The filled rectangle, at 20, 14 of the reference picture.
shown() { "$probe" "$work/reference.png" 20 14; }
window() { xdotool search --onlyvisible --name "$1"; }
is_pdf() { [[ "$(head -c 5 "$work/design.pdf")" == "%PDF-" ]]; }

open_for_keys "$work/design.dsn"

# 文件 opens with its first command active; 导出印刷PDF... is the eighth.
xdotool key alt+f
sleep 0.5
xdotool key Down Down Down Down Down Down Down Return
wait_for 20 window '^导出印刷PDF$' || fail "the menu opened no 导出印刷PDF dialog"
sleep 0.5
xdotool key Return
wait_for 60 is_pdf || fail "the PDF was not written over the earlier file"
# The message that the export is done bears the program's name alone.
wait_for 20 window '^芮朔印刷$' || fail "no message after the export"
sleep 0.5
xdotool key Return
wait_for 20 bash -c "! xdotool search --onlyvisible --name '^芮朔印刷$'" ||
    fail "Enter did not close the message"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""

info="$(pdfinfo "$work/design.pdf" 2>&1)" || fail "the PDF does not read: $info"
grep -q '^Pages: *1$' <<<"$info" || fail "the PDF is not one page: $info"
pdftotext "$work/design.pdf" - | grep -q '名片' || fail "the design's text is not in the PDF"
images="$(pdfimages -list "$work/design.pdf" | tail -n +3 | grep -c .)"
[[ "$images" -ge 1 ]] || fail "the design's picture is not in the PDF"
echo "exported the print PDF from the menu over the earlier file: one page, the text and the picture"
