#!/usr/bin/env bash
# Kills corvessa-cli with SIGKILL while it saves a large design over an
# older one, at moments spread over the whole save. Whatever the moment, the
# file is afterwards either the old design or the complete new one, never a
# mixture; it opens, and no temporary file is left beside it.
#   kill_during_save_test.sh CLI DATA WORK
set -euo pipefail
cli="$1"
data="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"

# The large design: one card of 20 000 rectangles.
{
    sed -n '1,/^<\/OPTIONS>/p' "$data/two_rectangles.xml"
    for i in $(seq 0 19999); do
        echo "<RECTANGLE name='' a='$((i % 900)),$((i % 250))' b='$((i % 900 + 30)),$((i % 250 + 20))' style='0' fill='$((i % 2 + 1))'/>"
    done
    echo '</Corvessa>'
    echo '</CorvessaSheets>'
} >"$work/large.xml"
"$cli" pack "$work/large.xml" "$work/large.dsn" >/dev/null
"$cli" pack "$data/two_rectangles.xml" "$work/old.dsn" >/dev/null

# Whether process $1 has a file of the work folder open for writing, which
# means that it is writing the design: it reads only large.dsn.
writing() {
    ls -l "/proc/$1/fd" 2>/dev/null | grep -F "$work/" | grep -vqF "large.dsn"
}

# Waits until process $1 writes or ends; prints the milliseconds it waited.
wait_for_writing() {
    local begin
    begin=$(date +%s%N)
    while kill -0 "$1" 2>/dev/null && ! writing "$1"; do
        sleep 0.005
    done
    echo $((($(date +%s%N) - begin) / 1000000))
}

# What a save that is not disturbed writes, and how long its writing takes.
"$cli" resave "$work/large.dsn" "$work/new.dsn" >/dev/null 2>&1 &
saver=$!
wait_for_writing "$saver" >/dev/null
start=$(date +%s%N)
wait "$saver"
write_ms=$((($(date +%s%N) - start) / 1000000))
"$cli" resave "$work/large.dsn" "$work/new-again.dsn" >/dev/null
cmp -s "$work/new.dsn" "$work/new-again.dsn" || {
    echo "two saves of the same design differ; the test cannot tell a mixture" >&2
    exit 1
}

old_seen=0
new_seen=0
killed_writing=0
attempts=12
for attempt in $(seq 1 $attempts); do
    cp "$work/old.dsn" "$work/target.dsn"
    "$cli" resave "$work/large.dsn" "$work/target.dsn" >/dev/null 2>&1 &
    saver=$!
    wait_for_writing "$saver" >/dev/null
    # Moments spread over the writing, the last one after its end.
    delay_ms=$((write_ms * (attempt - 1) / (attempts - 2)))
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    if writing "$saver"; then
        killed_writing=$((killed_writing + 1))
    fi
    kill -KILL "$saver" 2>/dev/null || true
    wait "$saver" 2>/dev/null || true
    if cmp -s "$work/target.dsn" "$work/old.dsn"; then
        old_seen=$((old_seen + 1))
    elif cmp -s "$work/target.dsn" "$work/new.dsn"; then
        new_seen=$((new_seen + 1))
    else
        echo "killed ${delay_ms} ms into writing, the file is neither the old design nor the new one" >&2
        exit 1
    fi
    leftovers=$(ls -A "$work" | grep -vxE 'large\.(xml|dsn)|old\.dsn|new(-again)?\.dsn|target\.dsn' || true)
    [ -z "$leftovers" ] || { echo "the killed save left files behind: $leftovers" >&2; exit 1; }
    "$cli" info "$work/target.dsn" >/dev/null || {
        echo "killed ${delay_ms} ms into writing, the file no longer opens" >&2
        exit 1
    }
done
echo "writing of ${write_ms} ms killed $attempts times, $killed_writing of them while writing:" \
    "old file $old_seen, new file $new_seen"
[ "$killed_writing" -gt 0 ] || { echo "no kill came while the design was written" >&2; exit 1; }
