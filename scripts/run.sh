#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the program and starts it in a data folder
# (default: ~/tillora-data). All tables live in that folder.
#   run.sh [data-folder]
#   run.sh --demo [demo-folder]   makes the demo shop in a fresh folder (default:
#                                 a new one under /tmp) and starts it there
set -euo pipefail
cd "$(dirname "$0")/.."
demo=false
if [ "${1:-}" = "--demo" ]; then
  demo=true
  shift
fi
bash scripts/setup.sh
bash scripts/build.sh build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILLORA_BUILD_TESTS=OFF -DTILLORA_BUILD_BENCH=OFF
program=$PWD/build/release/src/tillora
if $demo; then
  data=${1:-$(mktemp -d "${TMPDIR:-/tmp}/tillora-demo.XXXXXX")}
  "$program" --demo "$data"
else
  data=${1:-$HOME/tillora-data}
  mkdir -p "$data"
fi
cd "$data"
exec "$program"
