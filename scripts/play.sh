#!/usr/bin/env bash
# Fresh machine to a running game: packages, release build of the game and its data alone (no
# benchmarks, tests or store screenshots), start in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)" --target ovra-balloon
exec ./build/release/ovra-balloon "$@"
