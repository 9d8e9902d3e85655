#!/bin/sh
# One virtual display for all the GUI tests of a ctest run: ctest starts it before the first of them and
# stops it after the last (the test_display fixture).
#   test_display.sh start|stop STATE_FILE
# The state file holds the display's name and the server's process id.
set -eu
state=$2
case $1 in
start)
  numbers=$state.numbers
  rm -f "$numbers"
  # Xvfb writes the number of the display it chose; a run that is killed leaves no server behind for
  # more than the longest run of the suite.
  timeout 2h Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" </dev/null >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 100); do
    if [ -s "$numbers" ]; then
      echo ":$(head -n1 "$numbers") $server" >"$state"
      rm -f "$numbers"
      exit 0
    fi
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  echo "Xvfb did not start" >&2
  exit 1
  ;;
stop)
  if [ -f "$state" ]; then
    kill "$(cut -d' ' -f2 "$state")" 2>/dev/null || true
    rm -f "$state"
  fi
  ;;
esac
