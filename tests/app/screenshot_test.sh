#!/usr/bin/env bash
# Starts the program under a virtual X display with --screenshot and checks
# that a PNG of the main window was written.
set -euo pipefail
program="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x800x24" "$program" --screenshot "$out/shot.png"
header="$(head -c 8 "$out/shot.png" | od -An -tx1 | tr -d ' \n')"
[[ "$header" == "89504e470d0a1a0a" ]] || { echo "not a PNG: $header"; exit 1; }
size=$(stat -c %s "$out/shot.png")
(( size > 5000 )) || { echo "picture too small: $size bytes"; exit 1; }
# The first start's settings reach the file when the program ends.
grep -q '^PageSize="\?960,280' "$out/config/Corvessa/Corvessa.ini" ||
  { echo "first-run settings not in the settings file"; exit 1; }
echo "screenshot written: $size bytes"
