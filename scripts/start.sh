#!/usr/bin/env bash
# Installs everything, builds the program and starts it. Without a display the
# program is started on a virtual X display (Xvfb) so that it still runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
program="$root/build/release/src/app/corvessa"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Corvessa on a virtual X display (Xvfb)."
  echo "To get a picture of the window instead, run:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' $program --screenshot out.png"
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"
fi
exec "$program" "$@"
