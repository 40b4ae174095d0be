# Sourced by the tests that drive the real program with real X input, after
# they have read their arguments: starts a virtual X display of 1280 × 800
# of the test's own, gives the test a scratch folder ($work) that also holds
# the program's settings and data, and stops the program ($pid) and the
# display and removes the folder however the test ends.
work="$(mktemp -d)"
pid=""
xvfb_pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The server picks a free display number itself and writes it once it takes
# connections, so that displays started at the same moment never collide.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "FAIL: the virtual display did not start"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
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
# Starts the program ($program) on the design file $1, waits until the test's
# own check `shown` sees it on the screen, and clicks the grey below the page,
# so that the keys that follow go to the main window.
open_for_keys() {
    "$program" "$1" >"$work/program.log" 2>&1 &
    pid=$!
    wait_for 90 shown || { cat "$work/program.log"; fail "the design never showed"; }
    sleep 1
    xdotool mousemove 640 600 click 1
    sleep 0.5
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
