#!/usr/bin/env bash
# Tries the Debian package on a fresh Debian 12 system: makes a minimal
# bookworm chroot with debootstrap in DIR (which must not exist yet), installs
# the .deb there with apt (its Depends only, no Recommends), starts the
# program as an ordinary user on a private Xvfb and keeps a screenshot of its
# main window in DIR/main-window.png. Needs root and the network to the Debian
# archive. Usage: packaging/try-deb-in-chroot.sh PACKAGE.deb DIR
set -euo pipefail
deb=$(readlink -f "$1")
root=$(readlink -m "$2")
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }
[ ! -e "$root" ] || { echo "$root exists; give a new folder" >&2; exit 1; }

"$(dirname "${BASH_SOURCE[0]}")/../scripts/install-missing.sh" debootstrap xvfb xauth x11-utils xdotool imagemagick

debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  umount "$root/tmp/.X11-unix" 2>/dev/null || true
  umount "$root/proc" 2>/dev/null || true
}
trap cleanup EXIT

cp "$deb" "$root/root/"
chroot "$root" /bin/sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends /root/$(basename "$deb")" >"$root.apt.log" 2>&1
echo "installed: $(chroot "$root" dpkg-query -W -f='${Package} ${Version}' jumblix)"
chroot "$root" useradd -m learner

numfile=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset >"$numfile" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$numfile" ] && break; sleep 0.1; done
display=":$(head -1 "$numfile")"
rm -f "$numfile"
DISPLAY=$display xdpyinfo >/dev/null

chroot "$root" su - learner -c "DISPLAY=$display jumblix" >"$root.run.log" 2>&1 &
app_pid=$!
for _ in $(seq 100); do
  DISPLAY=$display xdotool search --name "Lexorn- The Jumblix" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
DISPLAY=$display import -window root "$root/main-window.png"
DISPLAY=$display xdotool search --name "Lexorn- The Jumblix" >/dev/null \
  || { echo "the main window did not appear; see $root.run.log" >&2; exit 1; }
echo "the program started in the chroot; screenshot: $root/main-window.png"
