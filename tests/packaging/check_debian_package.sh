#!/bin/sh
# cpack builds the Debian package; its Depends name the toolkit's, SDL2's and GLU's runtime libraries, it
# holds the game, its tools, the scene, the desktop files and Debian's documents, neither its copyright file
# nor its metainfo grants a licence for the program (none has been chosen), and Debian's checker (lintian)
# finds neither an error nor a warning in it.
#   check_debian_package.sh BUILD_DIR SCRATCH_DIR APP_ID
set -eu
rm -rf "$2"
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >/dev/null
package=$(ls "$2"/*.deb)
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
status=0
for library in libwxgtk3.2-1 libwxgtk-gl3.2-1 libwxbase3.2-1 libsdl2-2.0-0 libglu1-mesa; do
  case ", $depends" in
  *", $library "* | *", $library,"* | *", $library") ;;
  *)
    echo "Depends lacks $library" >&2
    status=1
    ;;
  esac
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/games/vexa ./usr/games/vexa-check ./usr/games/vexa-view ./usr/games/vexa-arena ./usr/share/Vexa/scene1/param.txt \
  ./usr/share/Vexa/scene1/ship1.kzm "./usr/share/applications/$3.desktop" "./usr/share/metainfo/$3.metainfo.xml" \
  "./usr/share/icons/hicolor/48x48/apps/$3.png" "./usr/share/icons/hicolor/128x128/apps/$3.png" \
  "./usr/share/icons/hicolor/256x256/apps/$3.png" ./usr/share/man/man6/vexa.6.gz \
  ./usr/share/doc/vexa/copyright ./usr/share/doc/vexa/changelog.gz; do
  if ! echo "$contents" | grep -q " $file\$"; then
    echo "the package lacks $file" >&2
    status=1
  fi
done
copyright=$(dpkg-deb --fsys-tarfile "$package" | tar -xOf - ./usr/share/doc/vexa/copyright)
licences=$(echo "$copyright" | sed -n 's/^License: *//p' | sort -u)
if [ "$licences" != other ] || ! echo "$copyright" | grep -q "^ No licence has been granted"; then
  echo "the copyright file claims a licence for the program: $licences" >&2
  status=1
fi
if dpkg-deb --fsys-tarfile "$package" | tar -xOf - "./usr/share/metainfo/$3.metainfo.xml" | grep -q project_license; then
  echo "the metainfo claims a licence for the program" >&2
  status=1
fi
lintian --fail-on error,warning "$package" || status=1
exit $status
