#!/bin/sh
# Runs a GUI test program on a virtual display of its own, with a private HOME.
#   on_own_display.sh PROGRAM [ARGUMENTS...]
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$(dirname "$0")/with_private_home.sh" "$@"
