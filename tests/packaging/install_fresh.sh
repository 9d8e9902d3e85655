#!/bin/sh
# Installs the build into an empty root directory, as a packager does.
#   install_fresh.sh BUILD_DIR ROOT
set -eu
rm -rf "$2"
DESTDIR=$2 cmake --install "$1" >/dev/null
