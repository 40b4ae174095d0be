# Sourced by the tests that drive the real program with real X input, after
# they have read their arguments: runs the test again under a virtual X
# display of 1280 × 800, gives it a scratch folder ($work) that also holds
# the program's settings and data, and stops the program ($pid) and removes
# the folder however the test ends.
if [[ -z "${X_SESSION_ON_DISPLAY:-}" ]]; then
    exec env X_SESSION_ON_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
work="$(mktemp -d)"
pid=""
cleanup() { [[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM
# Says what the screen held, so that a failure on a loaded machine can be
# told from a fault: the program's state and its visible windows.
fail() {
    echo "FAIL: $*"
    if [[ -n "$pid" ]] && ! kill -0 "$pid" 2>/dev/null; then echo "the program has ended"; fi
    xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | sed 's/^/window shown: /'
    exit 1
}
# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds="$1"; shift
    for _ in $(seq $((seconds * 5))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
    return 1
}
# Saves the design shown, whose file is $1, with Ctrl+S, and waits until the
# file has been written again.
save_with_ctrl_s() {
    local before
    before="$(stat -c %Y.%s "$1")"
    sleep 1.1 # so that the saved file's time differs
    xdotool key ctrl+s
    wait_for 30 file_changed_since "$1" "$before" || fail "Ctrl+S did not save the design"
}
file_changed_since() { [[ "$(stat -c %Y.%s "$1")" != "$2" ]]; }
