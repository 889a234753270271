#!/usr/bin/env bash
# Installs the program into a temporary prefix, as `cmake --install` and the
# package do, and checks what the desktop reads of it: the desktop entry and the
# software-centre file pass their validators, and once the system's caches are
# rebuilt for that prefix, xdg-mime names the list file's type for a .vcb file
# and the program as the one that opens it.
# The program's modules, which it loads when first needed (the sound support,
# the Progress window's charts), sit where the installed program looks for
# them (MODULE-DIR, seen from the program's folder) and find every library
# they need.
# Usage: check_install.sh BUILD-DIR MODULE-DIR
set -euo pipefail
build=$(readlink -f "$1")
modules=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
desktop="$share/applications/jumblix.desktop"
metainfo="$share/metainfo/invalid.jumblix.jumblix.metainfo.xml"
for f in "$prefix/bin/jumblix" "$desktop" "$metainfo" "$share/mime/packages/jumblix.xml" \
         "$share/icons/hicolor/48x48/mimetypes/application-x-jumblix-wordlist.png" \
         "$share/jumblix/translations/jumblix_de.qm"; do
  [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done

for name in jumblix-sound.so jumblix-charts.so; do
  module="$prefix/bin/$modules/$name"
  [ -f "$module" ] || fail "the module $name is not where the program looks: ${module#"$prefix"/}"
  if ldd "$module" | grep -q 'not found'; then fail "the module $name misses libraries: $(ldd "$module" | grep 'not found')"; fi
done

desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
grep -qx 'Exec=jumblix %f' "$desktop" || fail "the desktop entry does not pass the file: $(grep ^Exec= "$desktop")"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses the metainfo file"
grep -q '<mediatype>application/x-jumblix-wordlist</mediatype>' "$metainfo" ||
  fail "the metainfo file does not provide the list file's type"

home=$(mktemp -d -p "$prefix")
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config"
export XDG_DATA_DIRS="$share:/usr/share" XDG_CONFIG_DIRS=/etc/xdg
unset XDG_CURRENT_DESKTOP KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID DESKTOP_SESSION
sample="$home/week 1.vcb"
printf '\001\000\005\000tiger\000\000\000\000' >"$sample"
# Before the caches know the prefix, the file is of no such type.
[ "$(xdg-mime query filetype "$sample")" != application/x-jumblix-wordlist ] ||
  fail "the type is known before it is installed: the check below would prove nothing"
# The caches a package's triggers rebuild, here for the temporary prefix only.
update-mime-database "$share/mime"
update-desktop-database "$share/applications"
type=$(xdg-mime query filetype "$sample")
[ "$type" = application/x-jumblix-wordlist ] || fail "xdg-mime takes a .vcb file for \"$type\""
default=$(xdg-mime query default application/x-jumblix-wordlist)
[ "$default" = jumblix.desktop ] || fail "xdg-mime opens the list file with \"$default\""
echo "installed into $prefix: $type opens with $default"
