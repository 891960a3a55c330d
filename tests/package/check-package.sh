#!/usr/bin/env bash
# Builds the tarball, unpacks it into a temporary folder, starts the program
# there on the current X display and waits for its setup window.
set -euo pipefail
build=$1
work=$(mktemp -d)
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

(cd "$build" && cpack -G TGZ -B "$work/out" >/dev/null)
tarball=$(ls "$work"/out/ballotine-*.tar.gz)
mkdir "$work/unpacked"
tar -xzf "$tarball" -C "$work/unpacked"
folder=$(ls -d "$work"/unpacked/ballotine-*)
for f in ballotine ballotine.desktop ballotine.svg; do
  [ -e "$folder/$f" ] || { echo "missing from the package: $f" >&2; exit 1; }
done

QT_QPA_PLATFORM=xcb "$folder/ballotine" &
pid=$!
for _ in $(seq 600); do
  # Read the whole tree first: grep -q leaving early would fail the pipe.
  tree=$(xwininfo -root -tree 2>/dev/null || true)
  if grep -q '"Primaries (Setup)"' <<<"$tree"; then
    echo "setup window shown from $folder"
    # No data file is written before the first vote.
    [ -z "$(ls "$folder"/*.vote.txt 2>/dev/null)" ] || { echo "data file written at start" >&2; exit 1; }
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "the program ended before showing its window" >&2; exit 1; }
  sleep 0.1
done
echo "no setup window after 60 s; windows on the display:" >&2
xwininfo -root -tree >&2 || true
if command -v gdb >/dev/null; then gdb -p "$pid" -batch -ex "thread apply all bt" 2>/dev/null | grep "^#" >&2; fi
exit 1
