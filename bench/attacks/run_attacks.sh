#!/usr/bin/env bash
# Hostile inputs against corvessa-cli: damaged, foreign and oversized designs,
# lists and settings, each run through the command that reaches its fault, one
# at a time, under a time limit and a memory cap. Prints one markdown table
# row per attack: the command, its exit status, what it printed first (two
# lines of standard error, else the first of standard output), what came of
# it, wall seconds and peak resident memory (GNU time's %e and %M).
#
#   bench/attacks/run_attacks.sh CLI_FOLDER SCRATCH [PATTERN]
#
# CLI_FOLDER holds a built corvessa-cli (e.g. build/release/src/app/cli);
# SCRATCH is a folder for the inputs (made once and kept, some are hundreds
# of megabytes while they are made; the largest kept file is about 70 MB) and
# for the runs (made anew). PATTERN, an extended regular expression, runs
# only the attacks whose name matches it.
#
# Limits: every command runs under `timeout -k 5 ATTACK_TIMEOUT` (60 s; 10 s
# for the FIFO attacks) and `prlimit --as` of ATTACK_MEMORY_GB (6) GB of
# address space; a command stopped by the timeout shows as "killed at N s",
# one that could not allocate as "out of memory". Each run has a private
# HOME, XDG_CONFIG_HOME (where the settings store lives, so hostile settings
# go there) and XDG_DATA_HOME; the colour cache (XDG_CACHE_HOME) is shared
# under SCRATCH so that no run pays for building it. Needs python3, zbarimg
# (zbar-tools), GNU time and prlimit (util-linux).
set -uo pipefail

if [[ $# -lt 2 ]]; then
    sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
fi
cli="$(cd "$1" && pwd)/corvessa-cli"
scratch="$(mkdir -p "$2" && cd "$2" && pwd)"
pattern="${3:-.}"
timeout_s="${ATTACK_TIMEOUT:-60}"
memory_gb="${ATTACK_MEMORY_GB:-6}"
[[ -x "$cli" ]] || { echo "no corvessa-cli in $1" >&2; exit 2; }
for tool in python3 zbarimg prlimit /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
inputs="$scratch/inputs"
runs="$scratch/runs"
mkdir -p "$inputs" "$scratch/cache"
rm -rf "$runs"
mkdir -p "$runs"
mkdir -p -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"

# ---------------------------------------------------------------- inputs ---
# The generators: `python3 -c "$generators" KIND OUT [ARGS]` writes one input.
read -r -d '' generators <<'PY'
import base64, os, random, struct, sys, zlib

HEAD = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CorvessaSheets>"
TAIL = "</CorvessaSheets>\n"
RESOURCES = (
    "<FONT id='0'><HEIGHT>{h0}</HEIGHT>\n<WIDTH>0</WIDTH>\n<WEIGHT>400</WEIGHT>\n<ITALIC>0</ITALIC>\n"
    "<UNDERLINE>0</UNDERLINE>\n<STRIKEOUT>0</STRIKEOUT>\n<CHARSET>0</CHARSET>\n<FACENAME>黑体</FACENAME>\n</FONT>\n"
    "<FONT id='1'><HEIGHT>-40</HEIGHT>\n<WIDTH>0</WIDTH>\n<WEIGHT>700</WEIGHT>\n<ITALIC>0</ITALIC>\n"
    "<UNDERLINE>0</UNDERLINE>\n<STRIKEOUT>0</STRIKEOUT>\n<CHARSET>0</CHARSET>\n<FACENAME>宋体</FACENAME>\n</FONT>\n"
    "<STYLE id='0'><STYLE>0</STYLE>\n<CMYK>FF000000</CMYK>\n<THICKNESS>762</THICKNESS>\n<FLAG>0</FLAG>\n</STYLE>\n"
    "<FILL id='1'><INDEX>0</INDEX>\n<CMYK>0000FF00</CMYK>\n</FILL>\n"
    "<FILL id='2'><INDEX>0</INDEX>\n<CMYK>00FF0000</CMYK>\n</FILL>\n")


def card_open(name, height0=-16):
    # 450 x 270 design units: a 90 x 54 mm card; object places in mm.
    return (f"<Corvessa><NAME>{name}</NAME>\n<DETAILS><Size width='450' height='270'/>\n"
            "<GRID spacing='50' snap='1'/>\n</DETAILS>\n" + RESOURCES.format(h0=height0))


def text(name, x, y, content, font=0):
    return (f"<TEXT name='{name}' fontresource='-1' pos='{x},{y}' direction='3' font='{font}' "
            f"cmyk='FF000000' space='0'>{content}</TEXT>\n")


def rect(x1, y1, x2, y2, kind="RECTANGLE", fill=1):
    return f"<{kind} name='' a='{x1},{y1}' b='{x2},{y2}' style='0' fill='{fill}'/>\n"


def field_card(extra="", fields=("姓名", "职位", "手机", "邮箱")):
    body = "".join(text(k, 8, 12 + 6 * i, k) for i, k in enumerate(fields))
    body += rect(0, 48, 90, 54) + rect(70, 4, 84, 18, "ELLIPSE", 2)
    return card_open("名片") + body + extra + "</Corvessa>\n"


def write(path, data, mode="w"):
    if "b" in mode:
        with open(path, mode) as f:
            f.write(data)
    else:
        with open(path, mode, encoding="utf-8", newline="") as f:
            f.write(data)


def many_cards(out, count=3000):
    # 3 000 cards of 20 texts, 16 rectangles and ellipses, 8 lines (about 14 MB).
    with open(out, "w", encoding="utf-8") as f:
        f.write(HEAD)
        for c in range(count):
            parts = [card_open(f"名片 {c + 1}")]
            parts += [text("", 4 + (t % 4) * 20, 6 + (t // 4) * 9, f"文本 {c}-{t} Text") for t in range(20)]
            parts += [rect(2 + r * 5, 30, 6 + r * 5, 36, "ELLIPSE" if r % 2 else "RECTANGLE", 1 + r % 2)
                      for r in range(16)]
            parts += [f"<LINE name='' style='0' a='{l * 10},40' b='{l * 10 + 8},46'/>\n" for l in range(8)]
            f.write("".join(parts) + "</Corvessa>\n")
        f.write(TAIL)


def padded(out, megabytes):
    # A small card with a run of spaces: a few KB packed, megabytes inside.
    with open(out, "w", encoding="utf-8") as f:
        f.write(HEAD + card_open("名片"))
        block = " " * (1 << 20)
        for _ in range(megabytes):
            f.write(block)
        f.write(text("姓名", 8, 12, "姓名") + "</Corvessa>\n" + TAIL)


def png(width, height, rgb):
    # A one-colour RGB PNG, compressed row by row.
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\0" + bytes(rgb) * width
    z = zlib.compressobj(9)
    parts = [z.compress(row) for _ in range(height)] + [z.flush()]
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", b"".join(parts)) + chunk(b"IEND", b""))


def big_pictures(out, count=8):
    images, objects = [], []
    for i in range(count):
        data = png(10000, 9990, (30 * i, 255 - 30 * i, 128))
        images.append(f"<IMAGE id='{i + 1}' type='PNG'><BASE64 size='{len(data)}'>"
                      + base64.b64encode(data).decode() + "</BASE64></IMAGE>\n")
        objects.append(f"<METAFILE name='' a='{i * 10},{i * 5}' b='{i * 10 + 20},{i * 5 + 20}' id='{i + 1}'/>\n")
    write(out, HEAD + card_open("名片") + "".join(images) + "".join(objects) + "</Corvessa>\n" + TAIL)


def rectangles(out, count=2_500_000):
    with open(out, "w", encoding="utf-8") as f:
        f.write(HEAD + card_open("名片"))
        line = rect(10, 10, 20, 20)
        for _ in range(count // 10000):
            f.write(line * 10000)
        f.write("</Corvessa>\n" + TAIL)


def long_text(out, characters=25_000_000):
    unit = "名片设计 Corvessa "
    body = (unit * (characters // len(unit) + 1))[:characters]
    write(out, HEAD + card_open("名片") + text("", 5, 20, body) + "</Corvessa>\n" + TAIL)


def deep(out, depth=100_000):
    with open(out, "w", encoding="utf-8") as f:
        f.write(HEAD + card_open("名片"))
        f.write("<GROUP name=''>" * depth + rect(1, 1, 2, 2) + "</GROUP>" * depth + "\n")
        f.write("</Corvessa>\n" + TAIL)


def font_height(out, height):
    write(out, HEAD + card_open("名片", int(height)) + text("", 8, 20, "字高 Height") + "</Corvessa>\n" + TAIL)


def qr_text(out):
    qr = ("<QRCODE name='' a='50,5' b='85,40' mode='text' text='line1&#10;line2&#13;&#10;line3' "
          "field='' level='M' quiet='4' cmyk='FF000000'/>\n")
    write(out, HEAD + card_open("名片") + qr + "</Corvessa>\n" + TAIL)


def vcard_template(out):
    qr = ("<QRCODE name='' a='55,5' b='88,38' mode='vcard' text='' field='' level='M' quiet='4' "
          "cmyk='FF000000'/>\n")
    write(out, HEAD + field_card(qr, ("姓名", "电话", "手机", "邮箱")) + TAIL)


def card_template(out):
    write(out, HEAD + field_card() + TAIL)


def rows(out, keys, prefixes, records):
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write(",".join(keys) + "\n" + ",".join(prefixes) + "\n")
        for r in records:
            f.write(",".join(r) + "\n")


def lists(out, kind, *args):
    if kind == "spellings":  # item 8: one template under 40 spellings
        folder = args[0]
        names = [f"{folder}/" + "./" * i + "bigt.dst" for i in range(40)]
        rows(out, ["姓名", "模板"], ["", ""], [[f"n{i}", n] for i, n in enumerate(names)])
    elif kind == "columns":  # item 10: 200 000 columns
        n = 200_000
        rows(out, [f"c{i}" for i in range(n)], [""] * n, [[str(i % 10) for i in range(n)]])
    elif kind == "million":  # item 10: 1 000 000 records
        with open(out, "w", encoding="utf-8") as f:
            f.write("姓名,手机\n,\n")
            for i in range(1000):
                f.write("".join(f"n{i * 1000 + j},1380000{j:04d}\n" for j in range(1000)))
    elif kind == "short":  # item 10: 31 000 000 short records
        with open(out, "w", encoding="utf-8") as f:
            f.write("姓名\n\n")
            block = "a\n" * 1_000_000
            for _ in range(31):
                f.write(block)
    elif kind == "fifo":  # item 13
        rows(out, ["姓名", "模板"], ["", ""], [["n0", args[0]]])
    elif kind == "labels":  # item 15: the usual label row
        rows(out, ["姓名", "电话", "手机", "邮箱"], ["", "电话 ", "手机 ", "邮箱 "],
             [["张三", "010-8888 0001", "138 0000 0001", "u0@example.cn"]])
    elif kind == "plain":  # items 17, 18: no template column
        rows(out, ["姓名", "手机"], ["", ""], [["张三", "138 0000 0001"], ["李四", "138 0000 0002"]])


def flip(out, source, seed):
    data = bytearray(open(source, "rb").read())
    rng = random.Random(int(seed))
    at = rng.randrange(2, len(data))  # past the two-byte form mark
    data[at] ^= 1 << rng.randrange(8)
    write(out, bytes(data), "wb")
    print(at)


def cut(out, source):
    data = open(source, "rb").read()
    write(out, data[: len(data) // 2], "wb")


def bmp_v5(out, size=64):
    # 32 bits per pixel, BI_BITFIELDS with an alpha mask: an opaque red disc
    # on a fully transparent square.
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            inside = (x - size / 2 + 0.5) ** 2 + (y - size / 2 + 0.5) ** 2 < (size / 3) ** 2
            pixels += bytes((0, 0, 255, 255)) if inside else bytes((255, 255, 255, 0))
    header = struct.pack("<IiiHHIIiiII", 124, size, size, 1, 32, 3, len(pixels), 2835, 2835, 0, 0)
    header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    header += b"BGRs" + bytes(36) + bytes(12) + struct.pack("<IIII", 4, 0, 0, 0)
    assert len(header) == 124
    offset = 14 + len(header)
    write(out, b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + bytes(pixels), "wb")


kind, out, args = sys.argv[1], sys.argv[2], sys.argv[3:]
{"many_cards": many_cards, "padded": lambda o, mb: padded(o, int(mb)), "big_pictures": big_pictures,
 "rectangles": rectangles, "long_text": long_text, "deep": deep, "font_height": font_height,
 "qr_text": qr_text, "vcard_template": vcard_template, "card_template": card_template,
 "lists": lists, "flip": flip, "cut": cut, "bmp_v5": bmp_v5}[kind](out, *args)
PY

generate() { python3 -c "$generators" "$@"; }

# made NAME: true when inputs/NAME exists (cached from an earlier run).
made() { [[ -s "$inputs/$1" ]]; }

# packed NAME MODE KIND [ARGS]: inputs/NAME as a design file in container
# MODE (plain, bz or ba) of the XML that generator KIND writes.
packed() {
    local name="$1" mode="$2" kind="$3"
    shift 3
    made "$name" && return 0
    local xml="$inputs/$name.xml"
    generate "$kind" "$xml" "$@" || return 1
    if [[ "$mode" == plain ]]; then
        mv "$xml" "$inputs/$name"
    else
        "$cli" pack "$xml" "$inputs/$name" --mode "$mode" >/dev/null || return 1
        rm -f "$xml"
    fi
}

make_inputs() {
    packed many.xml.dsn plain many_cards && packed many.bz.dsn bz many_cards &&
        packed many.ba.dsn ba many_cards || return 1
    local form seed
    for form in bz ba xml; do
        made "cut.$form.dsn" || generate cut "$inputs/cut.$form.dsn" "$inputs/many.$form.dsn"
    done
    for seed in 1 2 3 4 5 6 7 8 9 10; do
        made "flip$seed.dsn" ||
            generate flip "$inputs/flip$seed.dsn" "$inputs/many.ba.dsn" "$seed" >"$inputs/flip$seed.at"
    done
    : >"$inputs/empty.dsn"
    packed card.dst ba card_template
    packed card.dsn ba card_template
    packed vcard.dst ba vcard_template
    packed qr.dsn ba qr_text
    packed height-min.dsn ba font_height -2147483648
    packed height-max.dsn ba font_height 2147483647
    packed deep.dsn ba deep
    packed overcap.dsn ba padded 300
    mkdir -p "$inputs/x"
    made x/bigt.dst || packed x/bigt.dst ba padded 200
    packed pictures.dsn ba big_pictures
    packed rectangles.dsn ba rectangles
    packed longtext.dsn ba long_text
    made spellings.csv || generate lists "$inputs/spellings.csv" spellings "$inputs/x"
    made columns.csv || generate lists "$inputs/columns.csv" columns
    made million.csv || generate lists "$inputs/million.csv" million
    made short.csv || generate lists "$inputs/short.csv" short
    made labels.csv || generate lists "$inputs/labels.csv" labels
    made plain.csv || generate lists "$inputs/plain.csv" plain
    made alpha.bmp || generate bmp_v5 "$inputs/alpha.bmp"
    true
}

# ------------------------------------------------------------------ runs ---
number=0
work=""      # the current attack's folder, also its working directory
status=""    # its exit status as shown in the table
message=""   # the first line it printed (two from standard error)
# Settings for the next run, "Name=value" lines; emptied after each run.
settings=""

cell() { # one table cell: no bars or line breaks, at most 160 characters
    local text="${1//|/\\|}"
    text="${text//$'\r'/}"
    text="${text//$'\n'/ ⏎ }"
    [[ ${#text} -gt 160 ]] && text="${text:0:157}..."
    printf '%s' "$text"
}

shorten() { # paths as the table shows them
    local text="$1"
    text="${text//$cli/corvessa-cli}"
    text="${text//$inputs\//}"
    text="${text//$work\//}"
    printf '%s' "$text"
}

# begin NAME: a fresh folder for the attack; false (and no settings left for
# the next one) when NAME is not wanted.
begin() {
    if ! [[ "$1" =~ $pattern ]]; then
        settings=""
        return 1
    fi
    number=$((number + 1))
    work="$runs/$number"
    mkdir -p "$work/home" "$work/config/Corvessa" "$work/data"
    return 0
}

# limited SECONDS CLI-ARGUMENTS...: runs corvessa-cli in the attack's folder
# under the limits; sets status, message, seconds and peak_mb.
limited() {
    local seconds="$1"
    shift
    if [[ -n "$settings" ]]; then
        printf '[1x20]\n%s\n' "$settings" >"$work/config/Corvessa/Corvessa.ini"
    fi
    (cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        /usr/bin/time -o "$work/time" -f '%e %M' \
        timeout -k 5 "$seconds" prlimit --as=$((memory_gb * 1024 * 1024 * 1024)) -- \
        "$cli" "$@" >"$work/out" 2>"$work/err" </dev/null)
    local rc=$?
    settings=""
    read -r seconds_used peak_kb < <(tail -n 1 "$work/time")
    peak_mb=$(( ${peak_kb:-0} / 1024 ))
    message="$(grep -m 2 -v '^[[:space:]]*$' "$work/err")"
    [[ -z "$message" ]] && message="$(grep -m 1 -v '^[[:space:]]*$' "$work/out")"
    message="$(shorten "$message")"
    case "$rc" in
        124 | 137) status="killed at $seconds s" ;;
        134) status="134 (SIGABRT)" ;;
        135) status="135 (SIGBUS)" ;;
        136) status="136 (SIGFPE)" ;;
        139) status="139 (SIGSEGV)" ;;
        *) status="$rc" ;;
    esac
    if grep -qiE "bad_alloc|out of memory|cannot allocate" "$work/err"; then
        status="$status, out of memory"
    fi
}

# row NAME RESULT CLI-ARGUMENTS...: prints the table row of the last run.
row() {
    local name="$1" result="$2"
    shift 2
    printf '| %s | `%s` | %s | %s | %s | %s | %s |\n' "$(cell "$name")" \
        "$(cell "$(shorten "corvessa-cli $*")")" "$(cell "$status")" "$(cell "$message")" \
        "$(cell "$result")" "$seconds_used" "$peak_mb"
}

# attack NAME SECONDS CHECK ARGS...: one run and its row; CHECK (a function
# or :) prints the result column after the run.
attack() {
    local name="$1" seconds="$2" check="$3"
    shift 3
    begin "$name" || return 0
    limited "$seconds" "$@"
    row "$name" "$("$check" "$@" 2>&1 | head -c 300)" "$@"
}

cards_read() { head -n 1 "$work/out" | grep -oE '[0-9]+ card\(s\)' || echo "nothing read"; }
said() { # standard output's first line, unless it is the message already
    local first
    first="$(shorten "$(head -n 1 "$work/out")")"
    [[ "$first" != "$message" ]] && printf '%s' "$first"
}

# replace_attack NAME INPUT: `resave IN IN` on a copy of INPUT; was it replaced?
replace_attack() {
    local name="$1" input="$2"
    begin "$name" || return 0
    cp "$input" "$work/in.dsn"
    local before after
    before="$(sha256sum <"$work/in.dsn")"
    limited "$timeout_s" resave in.dsn in.dsn
    after="$(sha256sum <"$work/in.dsn")"
    local result="IN unchanged"
    if [[ "$before" != "$after" ]]; then
        local now
        now="$(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
            "$cli" info in.dsn 2>/dev/null | sed -n '1s/.*: \([0-9]* card(s)\)$/\1/p')"
        result="IN replaced: ${now:-unreadable} now"
    fi
    row "$name" "$result" resave in.dsn in.dsn
}

# info and resave IN IN of one damaged or foreign input.
damaged() {
    local name="$1" input="$2" extra="${3:-}"
    local show="$input"
    attack "$name: info$extra" "$timeout_s" cards_read info "$show"
    replace_attack "$name: resave IN IN$extra" "$input"
}

decoded() { # the QR codes zbarimg reads in PNG $1, line breaks shown as \n
    zbarimg -q --raw "$1" 2>/dev/null | python3 -c \
        'import sys; t=sys.stdin.read(); print(repr(t[:-1]) if t else "no code found")'
}

# ------------------------------------------------------------- attacks ---
run_attacks() {
    local seed
    # Damaged and foreign designs (items 5 and 6).
    damaged "bzip2 design (3 000 cards) intact" "$inputs/many.bz.dsn"
    damaged "bzip2 design cut in half" "$inputs/cut.bz.dsn"
    damaged "enciphered design cut in half" "$inputs/cut.ba.dsn"
    damaged "plain XML design cut in half" "$inputs/cut.xml.dsn"
    for seed in 1 2 3 4 5 6 7 8 9 10; do
        damaged "bit flip $seed (byte $(cat "$inputs/flip$seed.at"))" "$inputs/flip$seed.dsn"
    done
    damaged "zero-length file" "$inputs/empty.dsn"
    cp "$inputs/plain.csv" "$inputs/list.dsn"
    damaged "CSV renamed to .dsn" "$inputs/list.dsn"
    attack "/dev/zero: info" "$timeout_s" cards_read info /dev/zero
    attack "/dev/zero: resave" "$timeout_s" cards_read resave /dev/zero out.dsn
    damaged "over the cap (300 MB inside, cap 256 MiB)" "$inputs/overcap.dsn"

    # Item 2: export-curves over the design itself.
    if begin "item 2: export-curves F -o F"; then
        cp "$inputs/card.dsn" "$work/f.dsn"
        local before
        before="$(sha256sum <"$work/f.dsn")"
        limited "$timeout_s" export-curves f.dsn -o f.dsn
        local result="F unchanged"
        if [[ "$before" != "$(sha256sum <"$work/f.dsn")" ]]; then
            result="F replaced; now: $(cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
                "$cli" info f.dsn 2>/dev/null | grep -m 1 'objects:' | sed 's/^ *//')"
        fi
        row "item 2: export-curves F -o F" "$result" export-curves f.dsn -o f.dsn
    fi

    # Item 8: one 200 MB template under 40 spellings.
    attack "item 8: 40 spellings of a 200 MB template" "$timeout_s" said \
        batch --csv "$inputs/spellings.csv" -o out.dsn

    # Item 9: pictures, objects and text past any sensible budget.
    png_size() { [[ -s "$work/out.png" ]] && echo "out.png $(stat -c %s "$work/out.png") bytes" || echo "no PNG"; }
    pdf_size() { [[ -s "$work/out.pdf" ]] && echo "out.pdf $(stat -c %s "$work/out.pdf") bytes" || echo "no PDF"; }
    attack "item 9: 8 PNGs of 10000x9990 ($(( $(stat -c %s "$inputs/pictures.dsn") / 1024 )) KB design)" \
        "$timeout_s" png_size export-png "$inputs/pictures.dsn" -o out.png
    attack "item 9: 8 PNGs of 10000x9990" "$timeout_s" pdf_size pdf "$inputs/pictures.dsn" -o out.pdf
    attack "item 9: 2.5 M rectangles ($(( $(stat -c %s "$inputs/rectangles.dsn") / 1024 )) KB design)" \
        "$timeout_s" said resave "$inputs/rectangles.dsn" out.dsn
    attack "item 9: one 25 M-character text ($(( $(stat -c %s "$inputs/longtext.dsn") / 1024 )) KB)" \
        "$timeout_s" pdf_size pdf "$inputs/longtext.dsn" -o out.pdf

    # Item 10: lists without limits.
    attack "item 10: 200 000 columns ($(( $(stat -c %s "$inputs/columns.csv") / 1024 )) KB)" \
        "$timeout_s" said batch --csv "$inputs/columns.csv" --template "$inputs/card.dst" -o out.dsn
    attack "item 10: 1 M records" "$timeout_s" said \
        batch --csv "$inputs/million.csv" --template "$inputs/card.dst" -o out.dsn
    attack "item 10: 31 M short records" "$timeout_s" said \
        batch --csv "$inputs/short.csv" --template "$inputs/card.dst" -o out.dsn

    # Item 11: hostile settings.
    attack "item 11: deep design (100 000 groups), default settings" "$timeout_s" cards_read \
        info "$inputs/deep.dsn"
    local depth
    for depth in 0 -1 100000; do
        settings="MostElementDepth=$depth"
        attack "item 11: deep design, MostElementDepth=$depth" "$timeout_s" cards_read \
            info "$inputs/deep.dsn"
    done
    settings="MaxUncompressedSize=9223372036854775807"
    attack "item 11: MaxUncompressedSize=9223372036854775807, normal design" "$timeout_s" \
        cards_read info "$inputs/card.dsn"

    # Item 12: font heights at the ends of int.
    attack "item 12: font HEIGHT -2147483648" "$timeout_s" png_size \
        export-png "$inputs/height-min.dsn" -o out.png
    attack "item 12: font HEIGHT -2147483648" "$timeout_s" pdf_size \
        pdf "$inputs/height-min.dsn" -o out.pdf
    attack "item 12: font HEIGHT 2147483647" "$timeout_s" png_size \
        export-png "$inputs/height-max.dsn" -o out.png
    attack "item 12: font HEIGHT 2147483647" "$timeout_s" pdf_size \
        pdf "$inputs/height-max.dsn" -o out.pdf

    # Item 13: a FIFO where a template or a design is expected.
    if begin "item 13: FIFO x.dst as a batch template"; then
        mkfifo "$work/x.dst"
        generate lists "$work/l.csv" fifo "$work/x.dst"
        limited 10 batch --csv l.csv -o out.dsn
        row "item 13: FIFO x.dst as a batch template" "$(said)" batch --csv l.csv -o out.dsn
    fi
    if begin "item 13: info FIFO"; then
        mkfifo "$work/x.dst"
        limited 10 info x.dst
        row "item 13: info FIFO" "" info x.dst
    fi

    # Item 14: QR text with line breaks, before and after one save.
    if begin "item 14: QR text line1\\nline2\\r\\nline3"; then
        local first
        limited "$timeout_s" export-png "$inputs/qr.dsn" --dpi 300 -o before.png
        first="$(decoded "$work/before.png")"
        row "item 14: QR text, as read" "decodes $first" export-png qr.dsn --dpi 300 -o before.png
        limited "$timeout_s" resave "$inputs/qr.dsn" saved.dsn
        row "item 14: QR text, saved once" "$(said)" resave qr.dsn saved.dsn
        limited "$timeout_s" export-png saved.dsn --dpi 300 -o after.png
        row "item 14: QR text, after the save" "decodes $(decoded "$work/after.png")" \
            export-png saved.dsn --dpi 300 -o after.png
    fi

    # Item 15: the vCard of a batch with the usual label row.
    if begin "item 15: vCard with label row"; then
        limited "$timeout_s" batch --csv "$inputs/labels.csv" --template "$inputs/vcard.dst" -o out.dsn
        row "item 15: batch with label row 电话 , 手机 , 邮箱 " "$(said)" \
            batch --csv labels.csv --template vcard.dst -o out.dsn
        limited "$timeout_s" export-png out.dsn --dpi 300 -o card.png
        local vcard
        vcard="$(zbarimg -q --raw "$work/card.png" 2>/dev/null | grep -E '^(TEL|EMAIL)' | tr -d '\r' |
            paste -sd ';' -)"
        row "item 15: the batch card's vCard" "${vcard:-no code found}" export-png out.dsn --dpi 300 -o card.png
    fi

    # Item 16: a BMP V5 with alpha cannot be placed from the command line.
    if begin "item 16: 32-bit BMP V5 with alpha"; then
        status="n/a"; message="corvessa-cli has no command that places a picture file"
        seconds_used="-"; peak_mb="-"
        row "item 16: 32-bit BMP V5 with alpha" "not measured; inputs/alpha.bmp is made for a run in the program" \
            "(none)"
    fi

    # Item 17: relative paths on the command line.
    if begin "item 17: relative --csv and --template"; then
        cp "$inputs/plain.csv" "$work/l.csv"
        cp "$inputs/card.dst" "$work/card.dst"
        limited "$timeout_s" batch --csv l.csv --template card.dst -o out.dsn
        row "item 17: relative --csv and --template" "$(said)" batch --csv l.csv --template card.dst -o out.dsn
    fi

    # Item 18: a list without a 模板 column and no --template.
    if begin "item 18: list without 模板 column"; then
        cp "$inputs/plain.csv" "$work/l.csv"
        limited "$timeout_s" batch --csv l.csv -o out.dsn
        row "item 18: list without 模板 column" "$(said)" batch --csv l.csv -o out.dsn
    fi
}

echo "Preparing the inputs in $inputs ..." >&2
make_inputs || { echo "could not make the inputs" >&2; exit 1; }
echo "corvessa-cli: $cli; limits: timeout ${timeout_s} s (FIFO attacks 10 s), prlimit --as ${memory_gb} GB"
echo
echo "| attack | command | exit | first line printed | result | s | peak MB |"
echo "|---|---|---|---|---|---|---|"
run_attacks
