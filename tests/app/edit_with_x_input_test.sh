#!/usr/bin/env bash
# Runs the real program under a virtual X display and drives it with real X
# input: opens a design of two rectangles, selects the first with the mouse
# and drags it to the right, deletes the second with the Delete key, undoes
# that with Ctrl+Z, selects both with a click and a Shift+click, deletes them
# and brings both back with Ctrl+Z, saves with Ctrl+S, and checks the saved
# file; then Ctrl+N opens a new design, which shows its own empty card.
set -uo pipefail
program="$1" cli="$2" probe="$3" design_xml="$4"
source "$(dirname "$0")/x_session.sh"
export BROWSER=true

"$cli" pack "$design_xml" "$work/two.dsn" >/dev/null || fail "pack"
# The reference picture at one pixel per design unit: the first rectangle's
# inside is at 125, 125, the second's at 675, 125.
"$cli" render "$design_xml" -o "$work/reference.png" >/dev/null || fail "render"
first() { "$probe" "$work/reference.png" 125 125; }
second() { "$probe" "$work/reference.png" 675 125; }
both_gone() { ! first >/dev/null && ! second >/dev/null; }
both_shown() { first >/dev/null && second >/dev/null; }
moved_right_of() { local x; read -r x _ < <(first) && (( x > $1 + 40 )); }

"$program" "$work/two.dsn" >"$work/program.log" 2>&1 &
pid=$!
wait_for 90 first || { cat "$work/program.log"; fail "the design's first rectangle never showed"; }
sleep 1
read -r ax ay aw ah < <(first)
read -r bx by _ _ < <(second) || fail "the second rectangle is not shown"
(( aw > 20 && ah > 20 )) || fail "the first rectangle shows as ${aw}x${ah}"

xdotool mousemove "$ax" "$ay" click 1
sleep 0.5
xdotool mousedown 1
for step in $(seq 1 12); do xdotool mousemove $((ax + step * 10)) "$ay"; sleep 0.05; done
xdotool mouseup 1
wait_for 10 moved_right_of "$ax" || fail "dragging did not move the first rectangle"

xdotool mousemove "$bx" "$by" click 1
sleep 0.5
xdotool key Delete
wait_for 10 bash -c "! '$probe' '$work/reference.png' 675 125" || fail "Delete left the second rectangle"
xdotool key ctrl+z
wait_for 10 second || fail "Ctrl+Z did not bring the second rectangle back"

read -r ax ay _ _ < <(first) || fail "the first rectangle is not shown"
xdotool mousemove "$ax" "$ay" click 1
sleep 0.5
xdotool mousemove "$bx" "$by" keydown shift click 1 keyup shift
sleep 0.5
xdotool key Delete
wait_for 10 both_gone || fail "Delete after a click and a Shift+click left a rectangle"
xdotool key ctrl+z
wait_for 10 both_shown || fail "Ctrl+Z did not bring both rectangles back"

save_with_ctrl_s "$work/two.dsn"
sleep 1
# The saving's message to the print shop's order page goes; the page itself
# opens in no browser here.
xdotool key Escape
sleep 0.5
# Without a window manager the closed message leaves the keyboard nowhere: a
# click on the card below the second rectangle brings it back.
xdotool mousemove "$bx" $((by + 100)) click 1
sleep 0.5
# The new design is the active one and shows its own card, without the
# rectangles of the design behind it.
xdotool key ctrl+n
wait_for 10 xdotool search --name 'Corvax1' || fail "Ctrl+N opened no new design"
wait_for 10 both_gone || fail "the new design shows the rectangles of the design behind it"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""

info="$("$cli" info "$work/two.dsn" 2>/dev/null)" || fail "the saved design does not read"
[[ "$info" == *"objects: 2 (Rectangle 2)"* ]] || fail "saved design holds: $info"
"$cli" unpack "$work/two.dsn" "$work/saved.xml" >/dev/null 2>&1 || fail "unpack"
mapfile -t corners < <(grep -o "<RECTANGLE name='' a='[^']*'" "$work/saved.xml" | sed "s/.*a='//; s/'$//")
[[ ${#corners[@]} -eq 2 ]] || fail "rectangles in the saved file: ${corners[*]}"
IFS=, read -r moved_x moved_y <<<"${corners[0]}"
[[ "${corners[1]}" == "120,10" ]] || fail "the second rectangle moved to ${corners[1]}"
awk -v x="$moved_x" 'BEGIN { exit !(x > 10) }' || fail "the first rectangle stayed at ${corners[0]}"
[[ "$moved_y" == "10" ]] || fail "the first rectangle moved down to ${corners[0]}"
echo "dragged the first rectangle to ${corners[0]}; the second stays at ${corners[1]}"
