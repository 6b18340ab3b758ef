#!/usr/bin/env bash
# Checks of the tree that need no build: every source file formatted with the
# project's .clang-format, and no file including a header of a later layer.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
python3 scripts/check_layers.py
