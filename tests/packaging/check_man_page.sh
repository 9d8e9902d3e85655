#!/bin/sh
# The compressed manual page has a NAME line that man's index can read, and renders without a warning.
#   check_man_page.sh PAGE.gz
set -eu
lexgrog "$1"
warnings=$(zcat "$1" | groff -t -man -Tutf8 -ww -z 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  exit 1
fi
