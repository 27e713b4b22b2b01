#!/usr/bin/env python3
"""Every property list and JSON file under the given folders reads with a strict standard parser.

Property lists go through plistlib (expat: well-formed XML only, so a comment holding two
hyphens in a row, a stray '&' or an unclosed element fails), JSON files through json with no
NaN or Infinity. Each failure is printed with the file and the parser's reason; the exit status
is 1 when any file fails, or when a folder holds no such file at all (a wrong path)."""
import json
import pathlib
import plistlib
import sys


def refuse_constant(name):
    raise ValueError(f"{name} is not JSON")


def check(path):
    if path.suffix == ".plist":
        with path.open("rb") as stream:
            plistlib.load(stream)
    elif path.suffix == ".json":
        with path.open(encoding="utf-8") as stream:
            json.load(stream, parse_constant=refuse_constant)


def main(folders):
    failures = 0
    for folder in map(pathlib.Path, folders):
        files = sorted(p for p in folder.rglob("*") if p.suffix in (".plist", ".json") and p.is_file())
        if not files:
            print(f"{folder}: no property list or JSON file here")
            failures += 1
        for path in files:
            try:
                check(path)
            except Exception as error:  # every parser's own error names the fault
                print(f"{path}: {error}")
                failures += 1
    print(f"strict formats: {failures} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
