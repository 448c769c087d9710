#!/usr/bin/env bash
# Fresh machine to a full test run: packages, dev build (and the asan build with --asan), every
# test through ctest (the kill test among them), the browser build and its test in chromium,
# with --fuzz every fuzz target for a minute in all (each counts as a test), ending with one
# "N passed, N failed" line.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
# The browser build's libraries build on their own meanwhile (once; cached outside the clone).
bash scripts/setup.sh web/packages.txt || exit 1
deps_log=$(mktemp)
bash web/deps.sh >"$deps_log" 2>&1 &
deps=$!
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
# The browser build, and its test in a real browser (it replays sessions with the dev build).
wait "$deps" || { cat "$deps_log"; echo "the browser build's libraries failed to build"; }
rm -f "$deps_log"
log=$(mktemp)
if OVRA_WEB_HOST_BUILD=build/dev bash scripts/web.sh && bash tests/web/run.sh 2>&1 | tee "$log"; then :; fi
web_passed=$(sed -n -E 's/^# pass ([0-9]+)$/\1/p' "$log" | tail -1)
web_failed=$(sed -n -E 's/^# fail ([0-9]+)$/\1/p' "$log" | tail -1)
if [ -z "$web_passed" ]; then
    echo "the browser build or its test did not run"
    web_passed=0 web_failed=1
fi
passed=$((passed + web_passed))
failed=$((failed + web_failed))
rm -f "$log"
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
