#!/bin/sh
# The virtual displays for the GUI tests of a ctest run, one per processor: ctest starts them before the first
# GUI case and stops them after the last (the test_display fixture). Each case takes a display that no other
# case holds (on_test_display.sh).
#   test_display.sh start|stop STATE_FILE
# The state file holds a line per display: its name and its server's process id.
set -eu
state=$2
case $1 in
start)
  rm -f "$state"
  for slot in $(seq "$(nproc 2>/dev/null || echo 1)"); do
    numbers=$state.numbers
    rm -f "$numbers"
    # Xvfb writes the number of the display it chose; a run that is killed leaves no server behind for
    # more than the longest run of the suite.
    timeout 2h Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" </dev/null >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 100); do
      [ -s "$numbers" ] && break
      sleep 0.1
    done
    if [ ! -s "$numbers" ]; then
      kill "$server" 2>/dev/null || true
      echo "Xvfb did not start (display $slot)" >&2
      exit 1
    fi
    echo ":$(head -n1 "$numbers") $server" >>"$state"
    rm -f "$numbers"
  done
  ;;
stop)
  if [ -f "$state" ]; then
    cut -d' ' -f2 "$state" | while read -r server; do
      kill "$server" 2>/dev/null || true
    done
    rm -f "$state" "$state".lock.*
  fi
  ;;
esac
