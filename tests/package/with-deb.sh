#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with the Debian package built in DIR as its last argument.
#   with-deb.sh DIR COMMAND [ARGUMENT...]
set -euo pipefail
dir=$1
shift
debs=("$dir"/ballotine_*.deb)
[ -f "${debs[0]}" ] || { echo "no Debian package in $dir" >&2; exit 1; }
exec "$@" "${debs[0]}"
