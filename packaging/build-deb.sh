#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a build folder of its own, with the installed
# layout: the data files then go to the user's application data folder.
# Usage: build-deb.sh SOURCE_DIR BUILD_DIR. Prints the package's path.
set -euo pipefail
source=$(cd "$1" && pwd)
build=$2
mkdir -p "$build"
# Built as Debian builds its own packages: dpkg-buildflags's optimisation
# and hardening (stack protector, _FORTIFY_SOURCE, RELRO, BIND_NOW; PIE is
# the compiler's default), no build type of CMake's on top of them. Three
# steps past Debian 12's defaults, as Debian 13 gives them: _FORTIFY_SOURCE
# at level 3, which also guards copies into buffers whose size is known only
# at run time (at level 2 no call of this program is guarded), stack clash
# protection and control flow protection.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(cd "$source" && dpkg-buildflags --get CPPFLAGS)
cxxflags="${cppflags/-D_FORTIFY_SOURCE=2/-D_FORTIFY_SOURCE=3} $(cd "$source" && dpkg-buildflags --get CXXFLAGS)"
cxxflags+=" -fstack-clash-protection -fcf-protection"
ldflags=$(cd "$source" && dpkg-buildflags --get LDFLAGS)
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=$cxxflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" \
  -DBALLOTINE_INSTALLED_LAYOUT=ON -DBALLOTINE_TESTS=OFF -DBALLOTINE_BENCH=OFF \
  >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build" -j"${JOBS:-$(nproc)}" >"$build/build.log" 2>&1 || { tail -50 "$build/build.log" >&2; exit 1; }
rm -f "$build"/ballotine_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/ballotine_*.deb
