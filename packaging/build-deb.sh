#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own, with the installed
# layout: the data files then go to the user's application data folder.
# Usage: build-deb.sh SOURCE_DIR BUILD_DIR. Prints the package's path.
set -euo pipefail
source=$(cd "$1" && pwd)
build=$2
mkdir -p "$build"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBALLOTINE_INSTALLED_LAYOUT=ON \
  -DBALLOTINE_TESTS=OFF -DBALLOTINE_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j"${JOBS:-$(nproc)}" >"$build/build.log" 2>&1 || { tail -50 "$build/build.log" >&2; exit 1; }
rm -f "$build"/ballotine_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/ballotine_*.deb
