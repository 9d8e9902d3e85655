#!/bin/bash
# play.sh -- installs what Vexa needs, builds and installs it, and starts the game.
# Without a display the game runs on a virtual one for a few seconds and a screenshot is saved.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
tools/build.sh

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
# The game to /usr/local/games, the generated scene to /usr/share/Vexa/scene1.
"${as_root[@]}" cmake --install build
game=/usr/local/games/vexa

if [ -n "${DISPLAY:-}" ]; then
  exec "$game"
fi

screenshot=$PWD/build/vexa-screenshot.png
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" &
  game=$!
  sleep 5
  import -window root "$2"
  kill "$game"
  wait "$game" 2>/dev/null || true
' play-headless "$game" "$screenshot"
echo "No display: the game ran on a virtual screen. Screenshot saved to $screenshot"
