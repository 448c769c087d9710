#!/usr/bin/env bash
# Builds a Debian package of the game (build/release/ovra-balloon_<version>_<arch>.deb), to be
# installed with `sudo apt install ./build/release/ovra-balloon_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
(cd build/release && cpack -G DEB)
# Debian's own checks, where lintian is installed (scripts/packages.txt lists it): no error.
if command -v lintian >/dev/null; then lintian --fail-on error build/release/ovra-balloon_*.deb; fi
ls -1 build/release/*.deb
