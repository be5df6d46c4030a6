#!/usr/bin/env python3
"""Checks the program's layering from the build's own targets and the #include lines.

CMake describes every target (its sources and the targets it links, directly or through
another) through its file API; this script asks for that description in a configure of its own
and then reads every quoted #include of every source:

  - a file includes only headers of its own target or of a target it links;
  - the rule libraries (filmeria_core and every filmeria_*_rules) link no toolkit and include
    none of its headers;
  - areas side by side never link each other (films and customers, returns and statistics);
  - no two targets link each other (a cycle).

A header belongs to the targets that list it and to the targets that compile the source of the
same name (a module of the program's own lists the headers it shares with the program). The exit status is 1 when something is wrong, 0 when the layering
holds.

    python3 tools/check_layers.py [BUILD_DIR]   (default: build-layers, configured here)
"""
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SIDE_BY_SIDE = [("films", "customers"), ("returns", "statistics")]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
TOOLKIT_HEADER = re.compile(r"Q[A-Z]|Qt")


def is_rule_library(target):
    return target == "filmeria_core" or target.endswith("_rules")


def code_model(build):
    """Every target of the project: {name: {"sources": [...], "depends": {...}, "toolkit": bool}}."""
    query = build / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True, exist_ok=True)
    query.touch()
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DFILMERIA_BENCH=ON",
                    "-DFILMERIA_TESTS=ON"], check=True, stdout=subprocess.DEVNULL)
    reply = build / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    model_file = next(r["jsonFile"] for r in index["objects"] if r["kind"] == "codemodel")
    model = json.loads((reply / model_file).read_text())
    entries = model["configurations"][0]["targets"]
    described = {e["id"]: json.loads((reply / e["jsonFile"]).read_text()) for e in entries}
    names = {tid: t["name"] for tid, t in described.items()}
    targets = {}
    for tid, t in described.items():
        fragments = " ".join(f["fragment"] for f in t.get("link", {}).get("commandFragments", []))
        compile_flags = " ".join(i["path"] for g in t.get("compileGroups", []) for i in g.get("includes", []))
        targets[t["name"]] = {
            "sources": [s["path"] for s in t.get("sources", []) if not s.get("isGenerated")],
            "depends": {names[d["id"]] for d in t.get("dependencies", []) if d["id"] in names},
            "toolkit": "Qt6" in fragments or "libQt6" in fragments or "QtCore" in compile_flags,
        }
    return targets


def owners(targets):
    """Each repository file (sources and headers) with the targets it belongs to."""
    owner = {}
    for name, target in targets.items():
        for source in target["sources"]:
            owner.setdefault(source, set()).add(name)
    for source, names in list(owner.items()):
        header = source[:-4] + ".h"
        if source.endswith(".cpp") and (ROOT / header).is_file():
            owner.setdefault(header, set()).update(names)
    return owner


def main():
    build = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build-layers"
    targets = code_model(build.resolve())
    owner = owners(targets)
    problems = []
    for name, target in sorted(targets.items()):
        rule_library = is_rule_library(name)
        if rule_library and target["toolkit"]:
            problems.append(f"{name}: a rule library links the toolkit")
        for folder_a, folder_b in SIDE_BY_SIDE:
            folder = target["sources"][0].split("/")[0] if target["sources"] else ""
            other = folder_b if folder == folder_a else folder_a if folder == folder_b else None
            for dependency in sorted(target["depends"]):
                sources = targets[dependency]["sources"]
                if other and sources and sources[0].split("/")[0] == other:
                    problems.append(f"{name} ({folder}/) links {dependency} ({other}/), an area beside it")
        for dependency in target["depends"]:
            if name in targets[dependency]["depends"]:
                problems.append(f"cycle between targets: {name} <-> {dependency}")
        files = set(target["sources"]) | {f for f, o in owner.items() if name in o}
        for source in sorted(files):
            path = ROOT / source
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            for kind, included in INCLUDE.findall(path.read_text(errors="replace")):
                if kind == "<":
                    if rule_library and TOOLKIT_HEADER.match(included):
                        problems.append(f"{source}: the rule library {name} includes the toolkit ({included})")
                    continue
                header = included if (ROOT / included).is_file() else None
                if header is None:
                    continue  # a header beside the file, or a test's support header
                belongs = owner.get(header)
                if belongs is None:
                    problems.append(f"{source}: includes {header}, which no target holds")
                elif name not in belongs and not belongs & target["depends"]:
                    held = ", ".join(sorted(belongs))
                    problems.append(f"{source}: {name} includes {header} of {held}, which it does not link")
    for line in sorted(set(problems)):
        print(line)
    if problems:
        print(f"layering broken: {len(set(problems))} problems", file=sys.stderr)
        return 1
    print(f"layering holds ({len(targets)} targets)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
