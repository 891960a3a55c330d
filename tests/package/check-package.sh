#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a packaged Ballotine on the current X display, casts one vote in each
# process through its real windows (keys sent with xdotool) and checks the
# data files where that kind of package keeps them.
#   check-package.sh tarball BUILD_DIR  the portable tarball, unpacked into a
#                                       fresh folder: files beside the binary
#   check-package.sh deb PACKAGE.deb    the Debian package, unpacked into a
#                                       temporary root: files in the user's
#                                       application data folder, HOME temporary
set -euo pipefail
mode=$1
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$*" >&2
  echo "windows on the display:" >&2
  xwininfo -root -tree 2>/dev/null | grep '"' >&2 || true
  exit 1
}

mkdir "$work/home"
export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
case $mode in
tarball)
  (cd "$2" && cpack -G TGZ -B "$work/out" >/dev/null)
  tarball=$(ls "$work"/out/ballotine-*.tar.gz)
  mkdir "$work/unpacked"
  tar -xzf "$tarball" -C "$work/unpacked"
  folder=$(ls -d "$work"/unpacked/ballotine-*)
  for f in ballotine ballotine.desktop ballotine.svg README.md COPYING docs/report.schema.json \
    docs/guide.html docs/technical.html; do
    [ -e "$folder/$f" ] || fail "missing from the tarball: $f"
  done
  # Every picture and file the guide links to is there beside it.
  for link in $(grep -o '](docs/[^)]*)' "$folder/README.md" | sed 's/^](//; s/)$//; s/#.*//' | sort -u); do
    [ -f "$folder/$link" ] || fail "the tarball's README links $link, which it lacks"
  done
  # The guides F1 opens there, with all they link to.
  "$(dirname "$0")"/check-guides.py "$folder/docs" || fail "the tarball's guides are incomplete"
  binary=$folder/ballotine
  desktop=$folder/ballotine.desktop
  data=$folder
  elsewhere=$HOME/.local/share/Ballotine
  ;;
deb)
  mkdir "$work/root"
  dpkg-deb -x "$2" "$work/root"
  binary=$work/root/usr/bin/ballotine
  [ -x "$binary" ] || fail "no /usr/bin/ballotine in $2"
  desktop=$work/root/usr/share/applications/org.ballotine.Ballotine.desktop
  data=$HOME/.local/share/Ballotine/Ballotine
  elsewhere=$work/root/usr/bin
  ;;
*)
  echo "usage: $0 tarball BUILD_DIR | deb PACKAGE.deb" >&2
  exit 2
  ;;
esac

QT_QPA_PLATFORM=xcb "$binary" >"$work/out.log" 2>&1 &
pid=$!

# Waits for a window of that exact title to be shown, makes it the active one
# and waits until the window manager has given it the keyboard.
activate() {
  local title=$1 pattern
  id=
  pattern=^$(sed 's/[][().*+?^$|\\]/\\&/g' <<<"$title")\$
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/out.log")"
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no window \"$title\" after 30 s"
  for _ in $(seq 100); do
    # A window takes keys once it has been up for half a second (longer
    # only with a double-click interval set longer than that).
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$id" ] && { sleep 0.6; return 0; }
    xdotool windowactivate "$id" 2>/dev/null || true
    sleep 0.1
  done
  fail "window \"$title\" never got the keyboard"
}
keys() { xdotool key --delay 50 "$@"; }

name="Ivo Marsh"
activate "Primaries (Setup)"
# The desktop tells the program's windows by the class its entry names.
wm_class=$(xprop -id "$id" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
  fail "window class '$wm_class', but the desktop entry names '$startup_class'"
[ -z "$(ls "$data"/*.vote.txt 2>/dev/null)" ] || fail "data file written at start"
keys shift+Tab shift+Tab shift+Tab space # Done, before the two boxes in the tab order
activate "Simulated Election"
keys space # Cast Vote
activate "Cast Vote - Process #1"
keys Tab # from the write-in option to its box
xdotool type --delay 50 "$name"
keys Tab space
activate "Ballotine" # the confirmation
keys alt+y
activate "Cast Vote - Process #2"
keys Tab Tab # from "for" past the write-in option to its box
xdotool type --delay 50 "$name"
keys Tab space
activate "Ballotine"
keys alt+y

expect() {
  local file=$data/$1 want=$2
  for _ in $(seq 100); do
    [ -f "$file" ] && [ "$(cat "$file")" = "$want" ] && return 0
    sleep 0.1
  done
  fail "$file holds '$(cat "$file" 2>/dev/null || echo '<no file>')', not '$want'"
}
expect tally1.vote.txt "\"$name\" [1]"
expect tally2.vote.txt "\"$name\" [1]"
# Nothing in the place the other kind of package uses.
[ -z "$(ls -A "$elsewhere" 2>/dev/null | grep -v '^ballotine$' || true)" ] ||
  fail "files written in $elsewhere: $(ls -A "$elsewhere")"
echo "$mode: one vote in each process saved in $data"
