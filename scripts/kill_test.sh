#!/usr/bin/env bash
# Kills the headless game at random moments while it writes its settings file, as many times as
# asked (default 500), and checks the file after every kill (tests/scenarios/kill_test.cpp; the
# test suite runs it with 50 kills).
#
#   scripts/kill_test.sh [KILLS] [PRESET]   PRESET dev (default) or asan
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-500}
preset=${2:-dev}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_scenarios ovra-balloon >/dev/null
OVRA_KILLS=$kills "build/$preset/test_scenarios" --gtest_filter='KillTest.*' | grep -E '^\[ kills \]|OK|FAILED|Failure|kill [0-9]+'
