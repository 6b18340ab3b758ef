#!/usr/bin/env bash
# Sets up a Debian 12 machine, checks the tree (formatting, layers), builds with
# warnings as errors, and runs every test twice: once in the normal build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer. Then each
# fuzz harness runs for 20 seconds (all side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_tree.sh

jobs=$(nproc)
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILLORA_WERROR=ON
ctest --test-dir build/release --output-on-failure -j "$jobs"

bash scripts/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DTILLORA_SANITIZE=ON -DTILLORA_BUILD_BENCH=OFF -DTILLORA_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

bash scripts/fuzz.sh 20
