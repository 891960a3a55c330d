#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package holds what an installed program needs, each file where
# Debian looks for it, and its dependencies were computed from the binary.
set -euo pipefail
deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
failed=0
for path in usr/bin/ballotine \
  usr/share/applications/org.ballotine.Ballotine.desktop \
  usr/share/icons/hicolor/scalable/apps/org.ballotine.Ballotine.svg \
  usr/share/metainfo/org.ballotine.Ballotine.metainfo.xml \
  usr/share/man/man1/ballotine.1.gz \
  usr/share/doc/ballotine/copyright usr/share/doc/ballotine/changelog.gz \
  usr/share/doc/ballotine/guide.html usr/share/doc/ballotine/guide.md \
  usr/share/doc/ballotine/technical.html usr/share/doc/ballotine/technical.md \
  usr/share/doc/ballotine/report.schema.json; do
  [ -f "$root/$path" ] || { echo "missing: /$path" >&2; failed=1; }
done
# Nothing beside the binary, and nothing outside /usr.
extra=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$extra" ] || { echo "outside /usr: $extra" >&2; failed=1; }
[ "$(ls "$root/usr/bin")" = ballotine ] || { echo "more than the program in /usr/bin" >&2; failed=1; }

# dpkg-shlibdeps names the libraries with their versions; hand-typed lists
# rarely carry any.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -Eq "(^|, )${library//+/\\+} \(>= [^)]+\)" <<<"$depends" ||
    { echo "Depends lacks a computed $library: $depends" >&2; failed=1; }
done

# Debian's translations of Qt's own texts, which a half-English file dialog
# lacks; the fonts that draw a name in any script are recommended only, as
# Debian has it for fonts a program can live without.
has() { grep -Eq "(^|, )$1(,|$| )" <<<"$2"; }
has qt6-translations-l10n "$depends" || { echo "Depends lacks qt6-translations-l10n: $depends" >&2; failed=1; }
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in fonts-dejavu-core fonts-noto-core fonts-noto-cjk; do
  has $package "$recommends" || { echo "Recommends lacks $package: $recommends" >&2; failed=1; }
  ! has $package "$depends" || { echo "Depends names $package: $depends" >&2; failed=1; }
done

# The guides open with every picture and page they link to.
"$(dirname "$0")"/check-guides.py "$root/usr/share/doc/ballotine" || failed=1
# The icon at each size of the hicolor theme, drawn at that size.
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/org.ballotine.Ballotine.png
  drawn=$(file -b "$png" 2>/dev/null || true)
  grep -q "PNG image data, $size x $size," <<<"$drawn" ||
    { echo "no ${size}x${size} PNG icon: $drawn" >&2; failed=1; }
done
[ -n "$(dpkg-deb -f "$deb" Homepage)" ] || { echo "no Homepage" >&2; failed=1; }

# Hardened as Debian's own programs are. Debian 12's start files of the C
# library carry no control flow marks, so no program built there has them.
binary=$root/usr/bin/ballotine
hardening-check --nocfprotection "$binary" || failed=1
# No run path in /usr/bin, no compiler notes.
if readelf -d "$binary" | grep -E '\((RPATH|RUNPATH)\)'; then
  echo "/usr/bin/ballotine has a run path" >&2
  failed=1
fi
if readelf -S "$binary" | grep -F ' .comment'; then
  echo "/usr/bin/ballotine keeps its .comment section" >&2
  failed=1
fi

# The licence, machine-readable, pointing at Debian's copy of its text.
copyright=$root/usr/share/doc/ballotine/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  { echo "copyright is not in the machine-readable format" >&2; failed=1; }
grep -qx 'License: GPL-3+' "$copyright" || { echo "copyright names no GPL-3+" >&2; failed=1; }
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
  { echo "copyright does not point at /usr/share/common-licenses/GPL-3" >&2; failed=1; }
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  "$root"/usr/share/metainfo/org.ballotine.Ballotine.metainfo.xml ||
  { echo "metainfo names no GPL-3.0-or-later" >&2; failed=1; }

# One version: the package's is the program's, the manual page's, the
# newest release of the metainfo and the changelog's newest entry.
version=$(dpkg-deb -f "$deb" Version)
declare -A shown
shown[--version]=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/ballotine" --version | sed -n '1s/^Ballotine //p')
shown[man page]=$(zcat "$root/usr/share/man/man1/ballotine.1.gz" | sed -n 's/^\.TH BALLOTINE 1 "[^"]*" "Ballotine \([^"]*\)".*/\1/p')
shown[metainfo]=$(grep -o '<release version="[^"]*"' "$root"/usr/share/metainfo/*.xml | head -1 | sed 's/.*="//; s/"$//')
shown[changelog]=$(zcat "$root/usr/share/doc/ballotine/changelog.gz" | sed -n '1s/^ballotine (\([^)]*\)).*/\1/p')
for place in "${!shown[@]}"; do
  [ "${shown[$place]}" = "$version" ] ||
    { echo "the $place says '${shown[$place]}', the package $version" >&2; failed=1; }
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || failed=1
appstreamcli validate-tree --pedantic --no-net "$root" || failed=1
# The manual page renders without a warning and lists every option.
page=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/ballotine.1.gz" 2>"$root/man.log")
[ ! -s "$root/man.log" ] || { cat "$root/man.log" >&2; failed=1; }
for option in --data-dir --report --present --merge --into --lang --help --help-all --version FILES \
  ENVIRONMENT XDG_DATA_HOME LANGUAGE "EXIT STATUS" "SEE ALSO" EXAMPLES; do
  grep -q -- "$option" <<<"$page" || { echo "manual page lacks $option" >&2; failed=1; }
done
exit $failed
