#!/bin/sh
# Runs a GUI test program on the suite's virtual display (see test_display.sh) with a private HOME.
#   on_test_display.sh STATE_FILE PROGRAM [ARGUMENTS...]
# Without the state file (listing the tests while building) the program runs without a display.
state=$1
shift
if [ -f "$state" ]; then
  DISPLAY=$(cut -d' ' -f1 "$state")
  export DISPLAY
fi
# A virtual display has no sound card either: SDL's dummy device plays the sound, instead of SDL trying
# every sound system of the machine in turn at each start. Sound tests choose a device themselves.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SDL_AUDIODRIVER
exec "$(dirname "$0")/with_private_home.sh" "$@"
