#!/usr/bin/env bash
# Runs the real program under a virtual X display and drives it with real X
# input: for a rectangle and then for a group of two, clicks it, copies it
# with Ctrl+C, pastes with Ctrl+V, clicks to place the copy elsewhere and
# undoes with Ctrl+Z; then saves with Ctrl+S. The copies must be gone from
# the screen and from the saved file, which holds the design as it was.
set -uo pipefail
program="$1" cli="$2" probe="$3" design_xml="$4"
source "$(dirname "$0")/x_session.sh"

"$cli" pack "$design_xml" "$work/design.dsn" >/dev/null || fail "pack"
"$cli" unpack "$work/design.dsn" "$work/before.xml" >/dev/null 2>&1 || fail "unpack"
# The reference picture at one pixel per design unit: the rectangle's inside
# is at 125, 125, the group's first member's at 650, 125.
"$cli" render "$design_xml" -o "$work/reference.png" >/dev/null || fail "render"
# Prints "X Y WIDTH HEIGHT" of the screen area in the colour of one object.
shown() { "$probe" "$work/reference.png" "$1" 125; }
# Widths within two pixels are the same, whatever the smoothing of edges.
width_is() { local w; read -r _ _ w _ < <(shown "$1") && (( w >= $2 - 2 && w <= $2 + 2 )); }
wider_than() { local w; read -r _ _ w _ < <(shown "$1") && (( w > $2 + 10 )); }

"$program" "$work/design.dsn" >"$work/program.log" 2>&1 &
pid=$!
wait_for 90 shown 125 || { cat "$work/program.log"; fail "the design never showed"; }
sleep 1

# Copies, pastes, places and undoes the object whose colour is at reference
# x $1; $2 names it.
paste_place_undo() {
    local x y w h
    read -r x y w h < <(shown "$1") || fail "the $2 is not shown"
    xdotool mousemove $((x - w / 4)) "$y" click 1
    sleep 0.5
    xdotool key ctrl+c
    sleep 0.3
    xdotool key ctrl+v
    sleep 0.5
    # The copy follows the pointer with its bottom right corner, which
    # stays on the card, a little right of and below the original's.
    for step in $(seq 1 8); do
        xdotool mousemove $((x + (w / 2 + 60) * step / 8)) $((y + (h / 2 + 40) * step / 8))
        sleep 0.05
    done
    xdotool click 1
    wait_for 10 wider_than "$1" "$w" || fail "the pasted $2 was not placed beside it"
    xdotool key ctrl+z
    wait_for 10 width_is "$1" "$w" || fail "Ctrl+Z left the pasted $2 on the screen"
}
paste_place_undo 125 rectangle
paste_place_undo 650 group

save_with_ctrl_s "$work/design.dsn"
sleep 1
kill "$pid"; wait "$pid" 2>/dev/null; pid=""

info="$("$cli" info "$work/design.dsn" 2>/dev/null)" || fail "the saved design does not read"
[[ "$info" == *"objects: 2 (Group 1, Rectangle 1)"* ]] || fail "saved design holds: $info"
"$cli" unpack "$work/design.dsn" "$work/saved.xml" >/dev/null 2>&1 || fail "unpack"
# The objects' elements in order, without the resource ids, which a save
# numbers anew.
objects() { grep -oE "<(RECTANGLE|GROUP) name='[^']*'( a='[^']*' b='[^']*')?" "$1"; }
diff <(objects "$work/before.xml") <(objects "$work/saved.xml") ||
    fail "the saved objects differ from the design's before the pastes"
echo "pasted, placed and undid a rectangle and a group: the saved design is as it was"
