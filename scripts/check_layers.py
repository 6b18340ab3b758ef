#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer that comes after its own.

The layers, lowest first, are the folders of src/ in the order below; a file
may include headers of its own layer and of those listed before it.
"""
import pathlib
import re
import sys

LAYERS = [
    "platform",
    "data/engine",
    "data",
    "rules",
    "screen/console",
    "screen/terminal",
    "screen",
    "shell",
    "inventory",
    "reports",
    "sales",
    "stock",
    "pos",
    "orders",
    "yearend",
    "labels",
    "utilities",
    "demo",
    "program",
    "main.cpp",
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path: str) -> int:
    """Index of the most specific layer that holds `path` (relative to src/)."""
    best = -1
    for i, layer in enumerate(LAYERS):
        if (path == layer or path.startswith(layer + "/")) and (
            best < 0 or len(layer) > len(LAYERS[best])
        ):
            best = i
    return best


def main() -> int:
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        own = layer_of(rel)
        if own < 0:
            problems.append(f"src/{rel}: not in any layer")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            target = layer_of(included)
            if target < 0:
                problems.append(f"src/{rel}:{number}: includes \"{included}\", which is in no layer")
            elif target > own:
                problems.append(
                    f"src/{rel}:{number}: {LAYERS[own]} includes \"{included}\" of the later "
                    f"layer {LAYERS[target]}"
                )
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
