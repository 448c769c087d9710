#!/usr/bin/env bash
# Fresh machine to a full test run: packages, dev build (and the asan build with --asan), every
# test through ctest (the kill test among them), with --fuzz every fuzz target for a minute in all
# (each counts as a test), ending with one "N passed, N failed" line.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
presets=(dev)
fuzz=0
for arg in "$@"; do
    case "$arg" in
    --asan) presets+=(asan) ;;
    --fuzz) fuzz=1 ;;
    *) echo "usage: scripts/test.sh [--asan] [--fuzz]"; exit 2 ;;
    esac
done
passed=0 failed=0
for preset in "${presets[@]}"; do
    cmake --preset "$preset" -DOVRA_WERROR=ON >/dev/null || { echo "configure ($preset) failed"; exit 1; }
    cmake --build --preset "$preset" -j"$(nproc)" || { echo "build ($preset) failed"; echo "0 passed, 1 failed"; exit 1; }
    log=$(mktemp)
    ctest --preset "$preset" 2>&1 | tee "$log"
    total=$(sed -n -E 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2/p' "$log" | tail -1)
    bad=$(sed -n -E 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\1/p' "$log" | tail -1)
    if [ -z "$total" ]; then
        grep -q "No tests were found" "$log" && total=0 bad=0 || { total=1 bad=1; }
    fi
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    rm -f "$log"
done
if [ "$fuzz" -eq 1 ]; then
    log=$(mktemp)
    bash scripts/fuzz.sh 60 2>&1 | tee "$log"
    fuzzed=$(sed -n -E 's/^fuzz: ([0-9]+) targets, ([0-9]+) failed$/\1/p' "$log")
    fuzzbad=$(sed -n -E 's/^fuzz: ([0-9]+) targets, ([0-9]+) failed$/\2/p' "$log")
    [ -n "$fuzzed" ] || { fuzzed=1 fuzzbad=1; }
    passed=$((passed + fuzzed - fuzzbad))
    failed=$((failed + fuzzbad))
    rm -f "$log"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
