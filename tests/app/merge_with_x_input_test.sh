#!/usr/bin/env bash
# Runs the real program under a virtual X display and makes cards from a
# spreadsheet with real X input: 信息 › 应用信息文件 from the menu, the list
# typed into the open dialog, the second sheet chosen in the merge dialog
# (Alt+S, Down) and 确定 pressed with Enter; then saves with Ctrl+S. The
# saved design holds its own card and one card named after the second
# sheet's only record.
set -uo pipefail
program="$1" cli="$2" probe="$3" design_xml="$4" list="$5"
source "$(dirname "$0")/x_session.sh"

"$cli" pack "$design_xml" "$work/design.dsn" >/dev/null || fail "pack"
"$cli" render "$design_xml" -o "$work/reference.png" >/dev/null || fail "render"
cp "$list" "$work/staff.xlsx" || fail "copy the list"
shown() { "$probe" "$work/reference.png" 125 125; }
window() { xdotool search --onlyvisible --name "$1"; }

open_for_keys "$work/design.dsn"

# 信息 › 应用信息文件, the menu's last command: Up reaches it whether or
# not the menu opened with its first command active.
xdotool key alt+i
sleep 0.5
xdotool key Up Return
wait_for 20 window '^(打开|Open)' || fail "应用信息文件 opened no file dialog"
sleep 0.5
xdotool type --delay 20 "$work/staff.xlsx"
xdotool key Return
wait_for 30 window '^应用信息文件$' || fail "the merge dialog did not open"
sleep 0.5
xdotool key alt+s
sleep 0.3
xdotool key Down
sleep 1
xdotool key Return
wait_for 30 bash -c "! xdotool search --onlyvisible --name '^应用信息文件$'" ||
    fail "Enter did not close the merge dialog"

# Without a window manager the closed dialog leaves no window focused.
xdotool mousemove 640 600 click 1
sleep 0.5
save_with_ctrl_s "$work/design.dsn"
sleep 1
kill "$pid"; wait "$pid" 2>/dev/null; pid=""

info="$("$cli" info "$work/design.dsn" 2>/dev/null)" || fail "the saved design does not read"
cards="$(grep -c '^card ' <<<"$info")"
[[ "$cards" -eq 2 ]] || fail "the saved design holds $cards cards: $info"
grep -q '^card [12]: 赵六$' <<<"$info" || fail "the second sheet's record made no card: $info"
echo "merged the second sheet of a spreadsheet from the menu: one card for its record, saved"
