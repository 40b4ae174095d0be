#!/usr/bin/env bash
# Fills corpus/ with the spreadsheet lists of the tests: staff.xlsx and
# staff.ods written by LibreOffice Calc (tests/carddata/data/lists/make_lists.sh)
# and the lists of the Python writer (write_xlsx.py there). The seed of an
# .ods file gets an odd last byte, as the target reads it; ZIP files end in
# their directory's comment length, so one byte of comment is added.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists="$here/../../tests/carddata/data/lists"
mkdir -p "$here/corpus"
for file in "$lists"/*.xlsx; do
  cp "$file" "$here/corpus/$(basename "$file")"
done
python3 - "$lists/staff.ods" "$here/corpus/staff.ods" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
# End of central directory: the comment length is its last two bytes when
# there is no comment; give it a one-byte comment that is odd.
assert data[-22:-18] == b"PK\x05\x06"
data[-2:] = (1).to_bytes(2, "little")
data += b"\x01"
open(sys.argv[2], "wb").write(bytes(data))
PY
