#!/bin/bash
# install_deps.sh -- installs the Debian packages that building, testing and playing Vexa need.
# Does nothing when they are all there; uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake make g++ ccache                           # build, and its cache of objects
  libwxgtk3.2-dev libsdl2-dev libsdl2-mixer-dev   # toolkit and sound
  libjpeg-dev                                     # the JPEG decoder, whose messages the game keeps
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri # OpenGL, GLU and Mesa's software renderer
  libegl-dev libegl-mesa0                         # OpenGL with no display, for the arena
  googletest libgtest-dev libbenchmark-dev        # tests and benchmarks
  libxtst-dev                                     # the keys the shipped-program test types
  xvfb xauth imagemagick                          # virtual display and its screenshots
  locales                                         # sources of the decimal-comma locale the tests build
  clang-14 libclang-rt-14-dev                     # fuzzing
  dpkg-dev lintian desktop-file-utils appstream   # Debian package and its checker, desktop entry and metainfo checks
  man-db groff-base                               # check of the manual page
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
