#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a JSON report against the report's schema.

check-report-schema.py SCHEMA [REPORT...]   reads standard input without REPORT.
Prints each fault with where it is and exits 1 when there is any.
"""
import json
import sys

from jsonschema import Draft202012Validator


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    reports = sys.argv[2:] or ["-"]
    faults = 0
    for report in reports:
        if report == "-":
            text = sys.stdin.buffer.read()
        else:
            with open(report, "rb") as f:
                text = f.read()
        try:
            instance = json.loads(text.decode("utf-8"))
        except ValueError as error:
            print(f"{report}: not JSON: {error}")
            faults += 1
            continue
        for error in sorted(validator.iter_errors(instance), key=str):
            path = "/".join(str(p) for p in error.absolute_path)
            print(f"{report}: at /{path}: {error.message}")
            faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
