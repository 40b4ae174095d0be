#!/usr/bin/env bash
# Runs the real program under a virtual X display and checks with real X
# input that the Delete key deletes objects only from the design view: with
# both rectangles selected and the focus moved into the template list by a
# click, Delete leaves the card as it is; back in the view, Delete deletes
# the selected rectangle, and the saved design holds the other one.
set -uo pipefail
program="$1" cli="$2" probe="$3" design_xml="$4"
source "$(dirname "$0")/x_session.sh"
export BROWSER=true

"$cli" pack "$design_xml" "$work/two.dsn" >/dev/null || fail "pack"
"$cli" render "$design_xml" -o "$work/reference.png" >/dev/null || fail "render"
first() { "$probe" "$work/reference.png" 125 125; }
second() { "$probe" "$work/reference.png" 675 125; }
objects() { "$cli" info "$work/two.dsn" 2>/dev/null | grep -o 'objects: [0-9]*'; }

"$program" "$work/two.dsn" >"$work/program.log" 2>&1 &
pid=$!
wait_for 90 first || { cat "$work/program.log"; fail "the design never showed"; }
sleep 1
read -r ax ay _ _ < <(first)
read -r bx by _ _ < <(second) || fail "the second rectangle is not shown"

# Both rectangles selected in the view, then a click into the template list
# at the bottom of the main window (empty: no template is applied).
xdotool mousemove "$ax" "$ay" click 1
sleep 0.3
xdotool mousemove "$bx" "$by" keydown shift click 1 keyup shift
sleep 0.5
xdotool mousemove 640 725 click 1
sleep 0.5
xdotool key Delete
sleep 1
first >/dev/null && second >/dev/null || fail "Delete in the template list deleted the card's objects"

# In the view, Delete deletes the selected rectangle: a click on the card
# beside the rectangles ends the selection of both, a click selects one.
xdotool mousemove "$ax" $((ay + 120)) click 1
sleep 0.3
xdotool mousemove "$ax" "$ay" click 1
sleep 0.5
xdotool key Delete
wait_for 30 bash -c "! '$probe' '$work/reference.png' 125 125" || fail "Delete in the view left the rectangle"
second >/dev/null || fail "Delete in the view deleted the rectangle that was not selected"
save_with_ctrl_s "$work/two.dsn"
[[ "$(objects)" == "objects: 1" ]] || fail "after Delete in the view the design holds $(objects)"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""
echo "Delete kept the objects from the template list and deleted them from the view"
