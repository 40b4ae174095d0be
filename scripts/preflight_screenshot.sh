#!/usr/bin/env bash
# Pictures the preflight list for a report: runs the real program under a
# virtual X display on a design (tests/app/data/preflight_faults.xml has one
# fault of each kind), opens "工具 → 印前检查" from the keyboard and writes a
# picture of the screen to OUT.png.
# usage: scripts/preflight_screenshot.sh PROGRAM CLI DESIGN.xml OUT.png
set -uo pipefail
program="$1" cli="$2" design_xml="$3" shot="$(realpath -m "$4")"
source "$(dirname "$0")/../tests/app/x_session.sh"
export BROWSER=true

"$cli" pack "$design_xml" "$work/faults.dsn" >/dev/null || fail "pack"
"$program" "$work/faults.dsn" >"$work/program.log" 2>&1 &
pid=$!
wait_for() {
    local seconds="$1"; shift
    for _ in $(seq $((seconds * 5))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
    return 1
}
wait_for 90 xdotool search --name 'faults.dsn' || { cat "$work/program.log"; fail "no window"; }
sleep 2
# "印前检查" is the last entry of "工具", the fourth menu.
window=$(xdotool search --name 'faults.dsn' | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool mousemove 211 11 click 1
sleep 1
xdotool key Up Return
sleep 2
# The list's first row, on the 1280 x 800 screen; End and Return then show
# the last finding's object selected on its card.
xdotool mousemove 300 617 click 1
sleep 1
xdotool key End Return
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended"; }
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$work/shot.png" || fail "screen picture"
size=$(stat -c %s "$work/shot.png")
(( size > 20000 )) || fail "picture too small: $size bytes"
cp "$work/shot.png" "$shot"
echo "preflight list pictured in $shot"
