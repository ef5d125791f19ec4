#!/usr/bin/env bash
# The README stays a newcomer's page: under 340 lines, the real server's
# set-up on a page of its own (docs/site.md) that the README points to; its
# commands name the data folder as scripts/run keeps it, under XDG_DATA_HOME
# where that is set.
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
data='${XDG_DATA_HOME:-$HOME/.local/share}/brannock'
grep -Fq "DATA=\"$data\"" "$SRC/scripts/run" || { echo "readme: scripts/run keeps its data elsewhere than $data" >&2; exit 1; }
if grep -n -e '~/\.local/share' -e '$HOME/\.local/share/' "$SRC/README.md" >&2; then
  echo "readme: README.md names the data folder without XDG_DATA_HOME: write $data" >&2
  exit 1
fi
echo "readme: README.md has $lines lines"
