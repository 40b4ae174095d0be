#!/usr/bin/env bash
# Runs the real program under a virtual X display and drives the everyday
# commands with real keys: zoom (Ctrl+=, Ctrl+1, Ctrl+-, Ctrl+0), select all
# and group (Ctrl+A, Ctrl+G) and save, a second design (Ctrl+N) and back to
# the first through the menu 窗口, closing it (Ctrl+W) and opening it again
# from the recent files of the menu 文件.
set -uo pipefail
program="$1" cli="$2" probe="$3" design_xml="$4"
source "$(dirname "$0")/x_session.sh"

# Design windows open maximized, so that a second design hides the first.
mkdir -p "$XDG_CONFIG_HOME/Corvessa"
printf '[1x20]\nMdiMaximize=1\n' >"$XDG_CONFIG_HOME/Corvessa/Corvessa.ini"

"$cli" pack "$design_xml" "$work/two.dsn" >/dev/null || fail "pack"
"$cli" render "$design_xml" -o "$work/reference.png" >/dev/null || fail "render"
first() { "$probe" "$work/reference.png" 125 125; }
second() { "$probe" "$work/reference.png" 675 125; }
hidden() { ! first && ! second; }
# The first rectangle's width on the screen is about $1 (within a tenth).
first_width_near() {
    local w; read -r _ _ w _ < <(first) || return 1
    (( w * 10 > $1 * 9 && w * 10 < $1 * 11 ))
}

"$program" "$work/two.dsn" >"$work/program.log" 2>&1 &
pid=$!
wait_for 90 first || { cat "$work/program.log"; fail "the design never showed"; }
sleep 1
read -r ax ay aw _ < <(first)
(( aw > 10 )) || fail "the first rectangle shows ${aw} pixels wide"
xdotool mousemove "$ax" "$ay" click 1
sleep 0.5

xdotool key ctrl+equal
wait_for 10 first_width_near $((aw * 2)) || fail "Ctrl+= did not zoom in: $(first)"
xdotool key ctrl+1
wait_for 10 first_width_near "$aw" || fail "Ctrl+1 did not show 100 %: $(first)"
xdotool key ctrl+minus
wait_for 10 first_width_near $((aw / 2)) || fail "Ctrl+- did not zoom out: $(first)"
xdotool key ctrl+0
wait_for 10 bash -c "'$probe' '$work/reference.png' 125 125 && '$probe' '$work/reference.png' 675 125" ||
    fail "Ctrl+0 does not show the page"

xdotool key ctrl+a ctrl+g
sleep 0.5
save_with_ctrl_s "$work/two.dsn"
sleep 1
# The question after saving (the order page): no.
xdotool key Escape
sleep 0.5
info="$("$cli" info "$work/two.dsn" 2>/dev/null)" || fail "the saved design does not read"
[[ "$info" == *"objects: 1 (Group 1)"* ]] || fail "Ctrl+A, Ctrl+G saved: $info"

# The keys go to the main window again: a click on the grey below the page.
xdotool mousemove 640 600 click 1
sleep 0.5
xdotool key ctrl+n
wait_for 10 hidden || fail "Ctrl+N did not show a new design"
xdotool key alt+w
sleep 0.5
xdotool key 1
wait_for 10 first || fail "窗口 did not bring the first design back"

xdotool key ctrl+w
wait_for 10 hidden || fail "Ctrl+W did not close the design"
xdotool key alt+f
sleep 0.5
xdotool key r
sleep 0.5
xdotool key 1
wait_for 30 first || fail "the recent files did not open the design again"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""
echo "zoomed, grouped and saved, switched windows, closed and reopened from the recent files"
