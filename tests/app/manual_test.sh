#!/usr/bin/env bash
# The manual's pictures script runs on the programs just built, and every
# page of the manual links only to pages, style sheets and pictures that
# exist once it has run.
set -uo pipefail
programs="$1"
root="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

bash "$root/scripts/manual-pictures.sh" "$programs" "$work/pictures" >"$work/log" 2>&1 ||
  { cat "$work/log"; fail "the pictures script failed"; }
missing=0
for page in "$root"/docs/manual/*.html; do
  while read -r link; do
    case "$link" in
      http*|mailto:*) continue ;;
      pictures/*) target="$work/$link" ;;
      *) target="$root/docs/manual/$link" ;;
    esac
    [[ -s "$target" ]] || { echo "$(basename "$page"): no $link"; missing=1; }
  done < <(grep -o '\(href\|src\)="[^"#]*' "$page" | sed 's/^[a-z]*="//')
done
((missing == 0)) || fail "the manual has broken links"
echo "manual ok: $(ls "$work/pictures" | wc -l) pictures"
