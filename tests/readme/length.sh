#!/usr/bin/env bash
# The README stays a newcomer's page: under 340 lines, the real server's
# set-up on a page of its own (docs/site.md) that the README points to.
#
#   tests/readme/length.sh SOURCE_DIR
set -euo pipefail
SRC="$1"
lines="$(wc -l < "$SRC/README.md")"
if [ "$lines" -ge 340 ]; then
  echo "readme: README.md has $lines lines; a newcomer's README stays under 340 (move detail to docs/)" >&2
  exit 1
fi
grep -q '(docs/site.md)' "$SRC/README.md" || { echo "readme: README.md does not point to docs/site.md" >&2; exit 1; }
echo "readme: README.md has $lines lines"
