#!/usr/bin/env bash
# Fills corpus/ with the entries of the spreadsheet lists of the tests
# (tests/carddata/data/lists: written by LibreOffice Calc and by the Python
# writer), each entry as its name, a zero byte, its bytes and a zero byte,
# as the target reads its input. Entries holding zero bytes (pictures) are
# left out, as the target could not tell where they end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists="$here/../../tests/carddata/data/lists"
mkdir -p "$here/corpus"
python3 - "$here/corpus" "$lists"/*.xlsx "$lists"/*.ods <<'PY'
import os, sys, zipfile
corpus = sys.argv[1]
for path in sys.argv[2:]:
    with zipfile.ZipFile(path) as archive:
        data = b"".join(info.filename.encode() + b"\0" + archive.read(info) + b"\0"
                        for info in archive.infolist()
                        if not info.is_dir() and b"\0" not in archive.read(info))
    with open(os.path.join(corpus, os.path.basename(path) + ".parts"), "wb") as out:
        out.write(data)
PY
