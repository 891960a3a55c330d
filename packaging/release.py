#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the files that carry the version from the release notes.

release.py VERSION NEWS PACKAGING_DIR OUT_DIR writes OUT_DIR/changelog (the
Debian changelog), OUT_DIR/org.ballotine.Ballotine.metainfo.xml and
OUT_DIR/ballotine.1 from their templates in PACKAGING_DIR. VERSION is the
project's; the newest entry of NEWS must be that version.
"""
import datetime
import email.utils
import os
import re
import sys

MAINTAINER = "Ballotine developers <ballotine@example.org>"


def read_news(path):
    releases = []
    with open(path, encoding="utf-8") as news:
        for number, line in enumerate(news, 1):
            line = line.rstrip("\n")
            if line.startswith("#") or not line.strip():
                continue
            heading = re.fullmatch(r"(\d+(?:\.\d+)*)\s+(\d{4}-\d{2}-\d{2})", line)
            if heading:
                date = datetime.date.fromisoformat(heading.group(2))
                releases.append((heading.group(1), date, []))
            elif line.startswith("  ") and releases:
                releases[-1][2].append(line)
            else:
                sys.exit(f"{path}:{number}: neither a release's heading nor an indented note")
    return releases


def changelog(releases):
    entries = []
    for version, date, notes in releases:
        # Noon UTC, so that the day is the same wherever it is read.
        stamp = datetime.datetime(date.year, date.month, date.day, 12,
                                  tzinfo=datetime.timezone.utc)
        entries.append(f"ballotine ({version}) unstable; urgency=medium\n\n"
                       + "\n".join(notes) + "\n\n"
                       + f" -- {MAINTAINER}  {email.utils.format_datetime(stamp)}\n")
    return "\n".join(entries)


def main():
    version, news, packaging, out = sys.argv[1:5]
    releases = read_news(news)
    if not releases:
        sys.exit(f"{news} holds no release")
    if releases[0][0] != version:
        sys.exit(f"the project's version is {version}, but the newest entry of {news} is "
                 f"{releases[0][0]}: write the notes of {version} at its top")
    if not releases[0][2]:
        sys.exit(f"{news}: the entry of {version} has no notes")
    newest_date = releases[0][1].isoformat()
    os.makedirs(out, exist_ok=True)
    files = {
        "changelog": changelog(releases),
    }
    with open(os.path.join(packaging, "org.ballotine.Ballotine.metainfo.xml.in"),
              encoding="utf-8") as template:
        lines = "\n".join(f'    <release version="{v}" date="{d.isoformat()}"/>'
                          for v, d, _ in releases)
        files["org.ballotine.Ballotine.metainfo.xml"] = template.read().replace(
            "    @RELEASES@", lines)
    with open(os.path.join(packaging, "ballotine.1.in"), encoding="utf-8") as template:
        files["ballotine.1"] = (template.read().replace("@VERSION@", version)
                                .replace("@DATE@", newest_date))
    for name, text in files.items():
        path = os.path.join(out, name)
        # Left alone when unchanged, so that nothing made from it is redone.
        try:
            with open(path, encoding="utf-8") as old:
                if old.read() == text:
                    continue
        except FileNotFoundError:
            pass
        with open(path, "w", encoding="utf-8") as new:
            new.write(text)


if __name__ == "__main__":
    main()
