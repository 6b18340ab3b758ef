#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the program and starts it in a data folder
# (default: ~/tillora-data). All tables live in that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILLORA_BUILD_TESTS=OFF -DTILLORA_BUILD_BENCH=OFF
program=$PWD/build/release/src/tillora
data=${1:-$HOME/tillora-data}
mkdir -p "$data"
cd "$data"
exec "$program"
