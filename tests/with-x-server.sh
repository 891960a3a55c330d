#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the openbox window manager:
# without a window manager X gives no window the keyboard focus.
set -euo pipefail

log=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$log"
}
trap cleanup EXIT

# Xvfb picks a free display itself and reports it, so runs side by side never
# share (and then tear down) one server.
mkfifo "$log/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$log/display" >"$log/xvfb.log" 2>&1 &
xvfb_pid=$!
number=$(timeout 30 head -n 1 "$log/display" || true)
if [ -z "$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$log/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

openbox >"$log/openbox.log" 2>&1 &
wm_pid=$!
# The window manager announces itself on the root window once it manages it.
wm_ready() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; }
for _ in $(seq 100); do
  wm_ready && break
  sleep 0.1
done
wm_ready || { echo "openbox did not start:" >&2; cat "$log/openbox.log" >&2; exit 1; }

"$@"
