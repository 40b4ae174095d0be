#!/usr/bin/env bash
# The command-line tool answers --version and --help, renders a card of a
# design into a PNG, and refuses bad input with a message and a non-zero
# status.
set -uo pipefail
cli="$1"
design_xml="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $*"; exit 1; }

"$cli" --version | grep -Eq '^corvessa-cli [0-9]+\.[0-9]{2}\.[0-9]{2} build ' || fail "--version"
"$cli" --help | grep -q -- 'render' || fail "--help lists commands"
err="$("$cli" no-such-command 2>&1 >/dev/null)"; rc=$?
[[ $rc -ne 0 ]] || fail "unknown command exits 0"
[[ "$err" == *"unknown command"* ]] || fail "unknown command message: $err"

"$cli" pack "$design_xml" "$work/card.dsn" >/dev/null || fail "pack"
"$cli" render "$work/card.dsn" --zoom 0.5 -o "$work/card.png" >/dev/null || fail "render"
header="$(head -c 24 "$work/card.png" | od -An -tx1 | tr -d ' \n')"
[[ "${header:0:16}" == "89504e470d0a1a0a" ]] || fail "render wrote no PNG"
# The example page is 1485 x 1050 design units: 742 x 525 pixels at zoom 0.5,
# and one pixel more each way so that the frame's far lines are inside.
width=$((16#${header:32:8})); height=$((16#${header:40:8}))
[[ $width -eq 743 && $height -eq 526 ]] || fail "picture is ${width}x${height}"

"$cli" render "$work/card.dsn" --card 2 -o "$work/none.png" 2>/dev/null && fail "card 2 of 1 accepted"
[[ ! -e "$work/none.png" ]] || fail "a refused render left a file"
"$cli" render "$work/missing.dsn" -o "$work/none.png" 2>/dev/null && fail "missing file accepted"
# A design closed at the end of a command leaves its grid in the settings,
# which reach the file when the tool ends.
sed "s/<GRID spacing='50' snap='1'\/>/<GRID spacing='25' snap='0'\/>/" "$design_xml" >"$work/grid.xml"
"$cli" pack "$work/grid.xml" "$work/grid.dsn" >/dev/null || fail "pack with a grid"
"$cli" info "$work/grid.dsn" >/dev/null || fail "info"
settings="$XDG_CONFIG_HOME/Corvessa/Corvessa.ini"
grep -q '^GridSpacingF=25$' "$settings" && grep -q '^GridSnap=0$' "$settings" ||
  fail "the grid did not reach the settings file"
# A design saved as a template carries the thumbnail that the template bar
# needs, and its unnamed objects become the template's fixed artwork; resave
# alone writes no thumbnail, and a template command to another extension is
# refused.
"$cli" template "$work/card.dsn" "$work/card.dst" >/dev/null || fail "template"
"$cli" unpack "$work/card.dst" "$work/card-template.xml" >/dev/null || fail "unpack the template"
grep -q "<CorvessaThumb name='[^']*' id='0' type='PNG'>" "$work/card-template.xml" ||
  fail "the template has no thumbnail"
grep -q "name=''" "$work/card-template.xml" && fail "the template kept unnamed objects"
"$cli" resave "$work/card.dsn" "$work/plain.dst" >/dev/null || fail "resave to .dst"
"$cli" unpack "$work/plain.dst" "$work/plain.xml" >/dev/null || fail "unpack the resaved file"
grep -q "CorvessaThumb" "$work/plain.xml" && fail "resave wrote a thumbnail"
"$cli" template "$work/card.dsn" "$work/card.dsn2" 2>/dev/null; rc=$?
[[ $rc -eq 2 ]] || fail "template to a .dsn2 file: status $rc"
echo "cli ok"
