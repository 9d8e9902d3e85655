#!/bin/sh
# Runs a GUI test program on a virtual display of its own, with a private HOME.
#   on_own_display.sh PROGRAM [ARGUMENTS...]
# No sound card either: see on_test_display.sh.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SDL_AUDIODRIVER
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$(dirname "$0")/with_private_home.sh" "$@"
