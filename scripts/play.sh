#!/usr/bin/env bash
# Fresh machine to a running game: packages, release build, start in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j"$(nproc)"
exec ./build/release/ovra-balloon "$@"
