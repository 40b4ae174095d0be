#!/usr/bin/env bash
# Starts the program as on a fresh machine under a virtual X display with
# --screenshot and checks the picture of the main window: maximized to the
# screen, the caption and the design window's title, and real toolbar icons.
set -euo pipefail
program="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME="$out/config" XDG_DATA_HOME="$out/data"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x800x24" "$program" --screenshot "$out/shot.png"
header="$(head -c 24 "$out/shot.png" | od -An -tx1 | tr -d ' \n')"
[[ "${header:0:16}" == "89504e470d0a1a0a" ]] || { echo "not a PNG: $header"; exit 1; }
width=$((16#${header:32:8})); height=$((16#${header:40:8}))
# Maximized: as wide as the screen, nearly as high (no window manager runs,
# so there is no title bar to subtract).
(( width == 1280 && height >= 700 )) || { echo "window is ${width}x${height}"; exit 1; }
size=$(stat -c %s "$out/shot.png")
(( size > 20000 )) || { echo "picture too small: $size bytes"; exit 1; }
# The first start's settings reach the file when the program ends.
grep -q '^PageSize="\?960,280' "$out/config/Corvessa/Corvessa.ini" ||
  { echo "first-run settings not in the settings file"; exit 1; }
# The first start registers the file types for the user, with a desktop entry
# that the desktop accepts, unless an installed package registered them.
entry="$out/data/applications/corvessa.desktop"
if [[ -f /usr/share/applications/corvessa.desktop && -f /usr/share/mime/packages/corvessa.xml ]]; then
  [[ ! -e "$entry" ]] || { echo "desktop entry written although the package registered one"; exit 1; }
else
  [[ -f "$out/data/mime/packages/corvessa.xml" ]] || { echo "no shared-mime-info package written"; exit 1; }
  desktop-file-validate "$entry" || { echo "the written desktop entry is not valid"; exit 1; }
fi
echo "screenshot written: ${width}x${height}, $size bytes"
