#!/usr/bin/env bash
# Writes staff.xlsx and staff.ods from staff.fods with LibreOffice Calc
# (Debian's libreoffice-calc-nogui), so that the readers are tested on files
# a spreadsheet program wrote. Run from this folder.
set -euo pipefail
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
for format in xlsx ods; do
  soffice -env:UserInstallation=file://"$profile" --headless --convert-to "$format" \
    --outdir . staff.fods
done
