#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every guide's web page in FOLDER opens with all it links to: each picture
and page it names is there, and each anchor it points at is on its page.

check-guides.py FOLDER [PAGE...]: PAGE names pages that must be there.
"""
import html.parser
import os
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.pictures = set(), [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "img":
            self.pictures.append(attrs.get("src", ""))


def read(path):
    page = Page()
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    return page


def main():
    folder = sys.argv[1]
    failed = []
    for name in sys.argv[2:]:
        if not os.path.isfile(os.path.join(folder, name)):
            failed.append(f"no {name} in {folder}")
    pages = {n: read(os.path.join(folder, n)) for n in os.listdir(folder) if n.endswith(".html")}
    if not pages:
        failed.append(f"no web page in {folder}")
    for name, page in sorted(pages.items()):
        for picture in page.pictures:
            if not os.path.isfile(os.path.join(folder, urllib.parse.unquote(picture))):
                failed.append(f"{name} shows {picture}, which is not in {folder}")
        for link in page.links:
            parts = urllib.parse.urlsplit(link)
            if parts.scheme:
                continue
            target = urllib.parse.unquote(parts.path) or name
            if target not in pages:
                if not os.path.isfile(os.path.join(folder, target)):
                    failed.append(f"{name} links {link}, which is not in {folder}")
                continue
            if parts.fragment and urllib.parse.unquote(parts.fragment) not in pages[target].ids:
                failed.append(f"{name} links {link}, but {target} has no such anchor")
    for line in failed:
        print(line, file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
