#!/usr/bin/env bash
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
  usr/share/doc/ballotine/copyright usr/share/doc/ballotine/changelog.gz; do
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

desktop-file-validate "$root"/usr/share/applications/*.desktop || failed=1
appstreamcli validate-tree --no-net "$root" || failed=1
# The manual page renders without a warning and lists every option.
page=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/ballotine.1.gz" 2>"$root/man.log")
[ ! -s "$root/man.log" ] || { cat "$root/man.log" >&2; failed=1; }
for option in --data-dir --report --present --merge --into --lang --help --version FILES EXAMPLES; do
  grep -q -- "$option" <<<"$page" || { echo "manual page lacks $option" >&2; failed=1; }
done
exit $failed
