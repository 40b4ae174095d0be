#!/usr/bin/env bash
# Two instances of the program under a virtual X display: the first opens a
# design of a text in its own font, a rectangle with its own line and fill
# styles, and a picture, and copies the whole card with Ctrl+C; the second,
# started on an empty design, pastes with Ctrl+V, places the pasted group
# with a click, ungroups it from its context menu and saves with Ctrl+S. The
# saved design must carry the font, both styles and the picture's bytes.
set -uo pipefail
program="$1" cli="$2" probe="$3" source_xml="$4"
source "$(dirname "$0")/x_session.sh"
first="" second=""
# Two programs to stop here, not one: replaces the session's own cleanup.
cleanup() {
    [[ -n "$first" ]] && kill "$first" 2>/dev/null
    [[ -n "$second" ]] && kill "$second" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

"$cli" pack "$source_xml" "$work/source.dsn" >/dev/null || fail "pack the source"
cat >"$work/empty.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<CorvessaSheets><Corvessa><NAME>名片 1</NAME>
<DETAILS><Size width='450' height='270'/>
<GRID spacing='50' snap='1'/>
</DETAILS>
</Corvessa>
</CorvessaSheets>
XML
"$cli" pack "$work/empty.xml" "$work/target.dsn" >/dev/null || fail "pack the target"
# The reference picture at one pixel per design unit: the picture's green
# inside is at 320, 190.
"$cli" render "$source_xml" -o "$work/reference.png" >/dev/null || fail "render"
picture_shown() { "$probe" "$work/reference.png" 320 190; }

# Without a window manager each main window is placed, raised and given the
# keyboard focus by hand, once its title shows that the design is open.
front() {
    local window
    # The search also lists the panel host "工具"; only the main window's
    # own title names the design.
    for candidate in $(xdotool search --sync --onlyvisible --pid "$1" --name "$2"); do
        [[ "$(xdotool getwindowname "$candidate")" == *"$2"* ]] && window="$candidate"
    done
    xdotool windowmove "$window" 0 0 windowsize "$window" 1280 800 windowraise "$window"
    sleep 1
    xdotool windowfocus --sync "$window"
}

"$program" "$work/source.dsn" >"$work/first.log" 2>&1 &
first=$!
front "$first" "source.dsn"
wait_for 90 picture_shown || { cat "$work/first.log"; fail "the first instance never showed the picture"; }
read -r px py _ _ < <(picture_shown)
# The edit tool is current and nothing is selected: the whole card is copied.
xdotool mousemove "$px" "$py"
sleep 0.5
xdotool key ctrl+c
sleep 1

"$program" "$work/target.dsn" >"$work/second.log" 2>&1 &
second=$!
front "$second" "target.dsn"
wait_for 30 bash -c "! '$probe' '$work/reference.png' 320 190" ||
    { cat "$work/second.log"; fail "the second instance does not cover the first"; }
xdotool mousemove "$px" "$py"
sleep 0.5
xdotool key ctrl+v
sleep 1
xdotool mousemove $((px + 40)) $((py + 40))
wait_for 20 picture_shown || { cat "$work/second.log"; fail "no pasted picture follows the pointer"; }
xdotool click 1
sleep 1
# The right click selects the group and opens its menu, whose first item is
# "取消编组".
read -r gx gy _ _ < <(picture_shown) || fail "the placed picture is not shown"
xdotool mousemove "$gx" "$gy" click 3
sleep 1
xdotool key Down Return
sleep 1
before="$(stat -c %Y.%s "$work/target.dsn")"
sleep 1.1 # so that the saved file's time differs
xdotool key ctrl+s
wait_for 30 bash -c "[[ \"\$(stat -c %Y.%s '$work/target.dsn')\" != '$before' ]]" ||
    fail "Ctrl+S did not save the second design"
sleep 1

"$cli" unpack "$work/target.dsn" "$work/saved.xml" >/dev/null 2>&1 || fail "unpack"
saved="$(tr -d '\r' <"$work/saved.xml")"
for element in "<TEXT " "<RECTANGLE " "<METAFILE "; do
    [[ "$saved" == *"$element"* ]] || fail "no ${element% } in: $saved"
done
[[ "$saved" == *"<FACENAME>宋体</FACENAME>"* && "$saved" == *"<HEIGHT>-40</HEIGHT>"* ]] ||
    fail "the text's font did not arrive"
# Colours are written with at least six hexadecimal digits.
[[ "$saved" == *"<CMYK>FFFF00</CMYK>"$'\n'"<THICKNESS>5000</THICKNESS>"* ]] ||
    fail "the rectangle's line style did not arrive"
[[ "$saved" == *"<INDEX>0</INDEX>"$'\n'"<CMYK>00FFFF</CMYK>"* ]] || fail "the fill style did not arrive"
picture="$(grep -o "<BASE64 size='[0-9]*'>[^<]*" "$source_xml")"
[[ -n "$picture" && "$saved" == *"$picture"* ]] || fail "the picture's bytes did not arrive"
echo "pasted into the second instance: font, styles and picture arrived"
