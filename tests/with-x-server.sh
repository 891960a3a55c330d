#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private Xvfb display under one of the desktops
# classrooms have, chosen by TEST_DESKTOP:
#   openbox (the default), metacity, xfwm4  an X window manager;
#   none      bare X, as a kiosk without a window manager has it;
#   weston    a Wayland compositor (weston's desktop shell), the programs
#             on it as Wayland clients (QT_QPA_PLATFORM=wayland);
#   xwayland  the same compositor, the programs as X clients of its Xwayland.
# weston runs on its X11 back end inside Xvfb: its headless back end takes no
# input, and Debian ships none of its test modules. xdotool's clicks and keys
# on Xvfb then reach the programs through weston's seat, as a voter's would.
# The tests learn this from REAL_INPUT_DISPLAY (where input goes) and
# WAYLAND_COMPOSITOR=weston (window positions come from weston's scene graph).
# A desktop whose program is not installed is skipped with the reason.
set -euo pipefail

desktop=${TEST_DESKTOP:-openbox}
case "$desktop" in
  openbox | metacity) needs=(Xvfb xprop "$desktop") ;;
  xfwm4) needs=(Xvfb xprop xfwm4 dbus-daemon) ;;
  none) needs=(Xvfb) ;;
  weston) needs=(Xvfb weston weston-debug xdotool) ;;
  xwayland) needs=(Xvfb weston weston-debug xdotool Xwayland) ;;
  *)
    echo "TEST_DESKTOP=$desktop: not one of openbox, metacity, xfwm4, none, weston, xwayland" >&2
    exit 2
    ;;
esac
for tool in "${needs[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "Skipped the run on $desktop: $tool is not installed."
    exit 0
  fi
done

# Only the desktop chosen here: not the one the command was started from.
unset WAYLAND_DISPLAY WAYLAND_COMPOSITOR REAL_INPUT_DISPLAY

log=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$log"
}
trap cleanup EXIT
# Stopped from outside, it still takes its servers down with it.
trap "exit 143" TERM INT

# Polls a condition for up to 10 s; says what did not start otherwise.
await() {
  local what=$1 logfile=$2
  shift 2
  for _ in $(seq 100); do
    "$@" >/dev/null && return 0
    sleep 0.1
  done
  echo "$what did not start:" >&2
  cat "$logfile" >&2
  exit 1
}

# Xvfb picks a free display itself and reports it, so runs side by side never
# share (and then tear down) one server.
mkfifo "$log/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$log/display" >"$log/xvfb.log" 2>&1 &
pids+=($!)
number=$(timeout 30 head -n 1 "$log/display" || true)
if [ -z "$number" ] || ! kill -0 "${pids[0]}" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$log/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb

# The window manager announces itself on the root window once it manages it.
wm_ready() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; }

case "$desktop" in
  openbox | metacity | xfwm4)
    case "$desktop" in
      openbox) openbox >"$log/wm.log" 2>&1 & ;;
      # Without a compositor of its own, as on a machine without 3D.
      metacity) metacity --replace --no-composite >"$log/wm.log" 2>&1 & ;;
      # Its settings come from xfconfd over a session bus of its own.
      xfwm4)
        dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$log/bus" 4>"$log/bus.pid"
        pids+=("$(cat "$log/bus.pid")")
        DBUS_SESSION_BUS_ADDRESS=$(cat "$log/bus") xfwm4 --replace --compositor=off >"$log/wm.log" 2>&1 &
        ;;
    esac
    pids+=($!)
    await "$desktop" "$log/wm.log" wm_ready
    ;;
  weston | xwayland)
    export XDG_RUNTIME_DIR="$log/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # No screen lock and no idle blanking in the middle of a run. No on-screen
    # keyboard either: the voters type on a real one, and weston's would come
    # up over the bottom of the screen, and the ballot's Done, whenever a text
    # box takes the focus.
    printf '[core]\nidle-time=0\n[shell]\nlocking=false\n[input-method]\npath=\n' >"$log/weston.ini"
    args=(--backend=x11-backend.so --use-pixman --width=1280 --height=1024
      --socket=wayland-0 --debug -c "$log/weston.ini" --log="$log/weston.log")
    [ "$desktop" = xwayland ] && args+=(--xwayland)
    weston "${args[@]}" >"$log/weston.out" 2>&1 &
    pids+=($!)
    export REAL_INPUT_DISPLAY=$DISPLAY WAYLAND_COMPOSITOR=weston WAYLAND_DISPLAY=wayland-0
    shell_ready() { weston-debug scene-graph 2>/dev/null | grep -q "panel for output"; }
    await weston "$log/weston.log" shell_ready
    # weston's X11 back end moves its pointer by the X pointer's steps, from
    # where each starts: both meet in the corner, and go on alike from there.
    xdotool mousemove --sync 0 0 mousemove --sync 640 512
    if [ "$desktop" = weston ]; then
      export QT_QPA_PLATFORM=wayland
      unset DISPLAY
    else
      xserver() { grep -o 'xserver listening on display :[0-9]*' "$log/weston.log" | grep -o ':[0-9]*$'; }
      await Xwayland "$log/weston.log" xserver
      DISPLAY=$(xserver)
      export DISPLAY
    fi
    ;;
esac

"$@"
