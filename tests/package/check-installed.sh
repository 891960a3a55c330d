#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package with apt-get, as a teacher or a technician
# would, and checks the installed program: the guide that the manual page,
# the metainfo and --help name is there with its pictures; the version is the
# same everywhere; and the program works and says nothing with one font only
# (the fonts are recommended, not required). Needs root, as CI runs; skipped
# otherwise. A package installed before is left installed, others removed.
#   check-installed.sh VERSION PACKAGE.deb
set -euo pipefail
version=$1
deb=$(readlink -f "$2")
skip=77
[ "$(id -u)" = 0 ] || { echo "skipped: installing a package needs root"; exit $skip; }
command -v apt-get >/dev/null || { echo "skipped: no apt-get"; exit $skip; }

# One installed copy at a time on this machine, whoever runs the test.
exec 9>/var/lock/ballotine-installed-package-test
flock 9
work=$(mktemp -d)
before=$(dpkg-query -W -f='${Status}' ballotine 2>/dev/null || true)
cleanup() {
  if [ "$before" != "install ok installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q ballotine \
      >"$work/purge.log" 2>&1 || cat "$work/purge.log" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --reinstall \
  --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }

failed=0
fail() { echo "$*" >&2; failed=1; }
doc=/usr/share/doc/ballotine

# The guide, as each of the three names it.
page=$(MANWIDTH=200 man ballotine 2>/dev/null)
[ -n "$page" ] || fail "man ballotine shows nothing"
from_man=$(grep -o "$doc/guide\.html" <<<"$page" | head -1)
metainfo=/usr/share/metainfo/org.ballotine.Ballotine.metainfo.xml
from_metainfo=$(grep -o "$doc/guide\.html" "$metainfo" | head -1)
from_help=$(HOME=$work ballotine --help | sed -n 's/^The guide for teachers: //p')
for named in "man page:$from_man" "metainfo:$from_metainfo" "--help:$from_help"; do
  path=${named#*:}
  [ -n "$path" ] || { fail "the ${named%%:*} names no guide"; continue; }
  [ -f "$path" ] || fail "the ${named%%:*} names $path, which is not installed"
done
"$(dirname "$0")"/check-guides.py "$doc" guide.html guide.md technical.html technical.md ||
  failed=1

# One version: the project's, in every place that shows one.
declare -A shown
shown[package]=$(dpkg-query -W -f='${Version}' ballotine)
shown[--version]=$(ballotine --version | sed -n '1s/^Ballotine //p')
shown[man page]=$(tail -1 <<<"$page" | grep -o 'Ballotine [^ ]*' | sed 's/^Ballotine //')
shown[metainfo]=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | sed 's/.*="//; s/"$//')
shown[changelog]=$(zcat "$doc/changelog.gz" | sed -n '1s/^ballotine (\([^)]*\)).*/\1/p')
for place in "${!shown[@]}"; do
  [ "${shown[$place]}" = "$version" ] || fail "the $place says '${shown[$place]}', not $version"
done
# The same release date in the metainfo, the manual page and the changelog.
date=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -1 | sed 's/.*date="//; s/"$//')
tail -1 <<<"$page" | grep -q " $date " || fail "the man page's date is not the release's, $date"
stamp=$(zcat "$doc/changelog.gz" | sed -n 's/^ -- .*  //p' | head -1)
[ "$(date -u -d "$stamp" +%F)" = "$date" ] || fail "the changelog's date $stamp is not $date"

# One font on the system: names in scripts it lacks are drawn with it, and
# nothing is said about it.
mkdir -p "$work/fonts" "$work/cache" "$work/data" "$work/home"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
printf '"王小明" [3]\r\n"สมชาย ใจดี" [2]\r\n"דוד לוי" [1]\r\n"Ann Lee" [1]\r\n' >"$work/data/tally1.vote.txt"
printf '"王小明" [3-1]\r\n"한지민" [1-0]\r\n' >"$work/data/tally2.vote.txt"
: >"$work/data/signers.vote.txt"
[ "$(FONTCONFIG_FILE=$work/fonts.conf fc-list | wc -l)" = 1 ] || fail "more than one font: $(FONTCONFIG_FILE=$work/fonts.conf fc-list)"
for report in report.pdf report.png report.svg report.txt; do
  if ! (cd "$work" && HOME=$work/home FONTCONFIG_FILE=$work/fonts.conf \
    ballotine --data-dir data --report "$report" >"$work/out.log" 2>"$work/err.log"); then
    fail "--report $report failed with one font: $(cat "$work/err.log")"
  fi
  [ ! -s "$work/err.log" ] || fail "--report $report with one font said: $(cat "$work/err.log")"
  [ -s "$work/$report" ] || fail "--report $report wrote nothing with one font"
done
grep -q '王小明' "$work/report.txt" || fail "the text report lost a name with one font"
exit $failed
