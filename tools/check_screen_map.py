#!/usr/bin/env python3
"""Checks DEVELOPING.md's screen map against the program's windows.

Every `Tfrm...` class defined in a header of the program must have its row in the map, and every
row must name a class that exists and a file pair (`.h`/`.cpp`) that exists, so the map cannot
drift from the code. Exit status 1 with the differences, 0 when the map holds.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["app", "screenkit", "films", "customers", "rentals", "returns", "statistics", "history"]
DEFINITION = re.compile(r"^\s*class\s+(Tfrm\w+)\b[^;]*$", re.MULTILINE)
ROW = re.compile(r"^\|\s*`([\w/]+)`\s*\|\s*`(Tfrm\w+)`\s*\|", re.MULTILINE)


def main():
    classes = {}
    for folder in FOLDERS:
        for header in sorted((ROOT / folder).rglob("*.h")):
            for name in DEFINITION.findall(header.read_text(errors="replace")):
                classes[name] = header.relative_to(ROOT).as_posix()
    section = (ROOT / "DEVELOPING.md").read_text().split("## Screen map", 1)[-1].split("\n## ", 1)[0]
    rows = ROW.findall(section)
    problems = []
    mapped = set()
    for path, name in rows:
        mapped.add(name)
        if name not in classes:
            problems.append(f"the map names {name}, which no header defines")
        for suffix in (".h", ".cpp"):
            if not (ROOT / (path + suffix)).is_file():
                problems.append(f"the map's row of {name} names {path}{suffix}, which does not exist")
    for name, header in sorted(classes.items()):
        if name not in mapped:
            problems.append(f"{name} ({header}) has no row in the screen map of DEVELOPING.md")
    for line in problems:
        print(line)
    if problems:
        print(f"screen map out of date: {len(problems)} problems", file=sys.stderr)
        return 1
    print(f"screen map holds: {len(rows)} windows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
