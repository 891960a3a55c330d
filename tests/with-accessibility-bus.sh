#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a session bus of its own with the accessibility bus
# started first, as a desktop with a screen reader has it: the program's
# bridge to assistive technologies looks for that bus when it starts.
set -euo pipefail

if [ -z "${BALLOTINE_OWN_BUS:-}" ]; then
  if ! command -v dbus-run-session >/dev/null; then
    echo "dbus-run-session is missing: running without a session bus" >&2
    exec "$@"
  fi
  export BALLOTINE_OWN_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null 2>&1 || echo "the accessibility bus did not start" >&2
exec "$@"
