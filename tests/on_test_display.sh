#!/bin/sh
# Runs a GUI test program with a private HOME on one of the suite's virtual displays (see test_display.sh)
# that no other case holds, so that no two cases share a screen, its focus or its pointer.
#   on_test_display.sh STATE_FILE PROGRAM [ARGUMENTS...]
# Without the state file (listing the tests while building) the program runs without a display.
state=$1
shift
if [ -f "$state" ]; then
  chosen=
  slot=0
  while read -r display _; do
    # The lock is held on descriptor 9 until the program ends.
    exec 9>"$state.lock.$slot"
    if flock -n 9; then
      chosen=$display
      break
    fi
    slot=$((slot + 1))
  done <"$state"
  if [ -z "$chosen" ]; then
    exec 9>"$state.lock.0"
    flock 9
    chosen=$(head -n1 "$state" | cut -d' ' -f1)
  fi
  DISPLAY=$chosen
  export DISPLAY
fi
exec "$(dirname "$0")/with_private_home.sh" "$@"
