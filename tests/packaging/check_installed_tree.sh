#!/bin/sh
# Every file that an install of the game must hold is in the root, every program has its manual page, and
# each icon has its size.
#   check_installed_tree.sh ROOT PREFIX DATADIR MANDIR SCENE_DIR APP_ID DOCDIR ICON_SIDE...
# DATADIR, MANDIR and DOCDIR are relative to PREFIX; the scene goes to /usr/share/Vexa/scene1 whatever the
# prefix.
set -eu
prefix=$1$2
share=$prefix/$3
man=$prefix/$4
installed_scene=$1/usr/share/Vexa/scene1
scene=$5
id=$6
doc=$prefix/$7
shift 7
status=0
fail() {
  echo "$1" >&2
  status=1
}

for program in vexa vexa-check vexa-view vexa-arena; do
  [ -x "$prefix/games/$program" ] || fail "no program: $prefix/games/$program"
done
for program in "$prefix"/games/* "$prefix"/bin/*; do
  [ -e "$program" ] || continue
  name=$(basename "$program")
  ls "$man"/man*/"$name".*.gz >/dev/null 2>&1 || fail "no manual page for $program"
done
diff -r "$scene" "$installed_scene" >&2 || fail "the installed scene differs from $scene"
for file in "$share/applications/$id.desktop" "$share/metainfo/$id.metainfo.xml" "$doc/copyright" \
  "$doc/changelog.gz"; do
  [ -s "$file" ] || fail "missing: $file"
done
for side in "$@"; do
  icon=$share/icons/hicolor/${side}x$side/apps/$id.png
  found=$(identify -format '%m %wx%h' "$icon" 2>/dev/null || echo "nothing")
  [ "$found" = "PNG ${side}x$side" ] || fail "$icon: PNG ${side}x$side expected, found $found"
done
exit $status
