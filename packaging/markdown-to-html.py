#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns one of the guides into a web page that a browser opens from disk.

markdown-to-html.py IN.md OUT.html LANGUAGE. The page's title is the
document's first heading; links to another .md of the guides lead to its
.html, and pictures stay where the Markdown names them (beside it).
"""
import html
import os
import re
import sys

import markdown

STYLE = """
body { font-family: sans-serif; line-height: 1.5; max-width: 50em; margin: 1em auto;
       padding: 0 1em; }
img { max-width: 100%; height: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #888; padding: 0.2em 0.5em; vertical-align: top; }
code, pre { background: rgba(128, 128, 128, 0.15); }
pre { padding: 0.5em; overflow-x: auto; }
"""


def main():
    source, target, language = sys.argv[1:4]
    with open(source, encoding="utf-8") as md:
        text = md.read()
    heading = re.search(r"^# (.+)$", text, re.M)
    title = heading.group(1).strip() if heading else "Ballotine"
    body = markdown.markdown(text, extensions=["tables", "fenced_code", "toc"],
                             extension_configs={"toc": {"slugify": slug}})
    body = re.sub(r'href="([^":#]+)\.md(#[^"]*)?"',
                  lambda m: f'href="{m.group(1)}.html{m.group(2) or ""}"', body)
    page = (f'<!DOCTYPE html>\n<html lang="{language}">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n"
            f"<body>\n{body}\n</body>\n</html>\n")
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write(page)


def slug(value, separator):
    # The anchors a Markdown viewer of a code host makes, so that the same
    # links work in the .md and in the .html: lower case, accents kept,
    # punctuation dropped, spaces as hyphens.
    value = re.sub(r"[^\w\- ]", "", value.strip().lower())
    return value.replace(" ", separator)


if __name__ == "__main__":
    main()
