#!/usr/bin/env bash
# Runs every fuzz target (fuzz/*_fuzz.cpp) from its seed corpus for a share of the given time,
# builds the `fuzz` preset (clang, libFuzzer, ASan, UBSan) first, and prints one line per target
# with its executions. New inputs go to build/fuzz/run/corpus/TARGET, crashes to
# build/fuzz/run/artifacts/. Exits non-zero when a target fails.
#
#   scripts/fuzz.sh [SECONDS] [JOBS]   SECONDS in all (default 60); JOBS targets at once (default 1)
set -uo pipefail
cd "$(dirname "$0")/.."
total=${1:-60}
jobs=${2:-1}
cmake --preset fuzz >/dev/null || { echo "fuzz: configure failed"; exit 1; }
cmake --build --preset fuzz -j"$(nproc)" >/dev/null || { echo "fuzz: build failed"; exit 1; }

targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
each=$(( total * jobs / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1
run=build/fuzz/run
mkdir -p "$run/artifacts" "$run/logs"

one() {
    local t=$1
    mkdir -p "$run/corpus/$t"
    "build/fuzz/$t" -max_total_time="$each" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$run/artifacts/$t-" "$run/corpus/$t" "fuzz/corpus/$t" >"$run/logs/$t.log" 2>&1
    local rc=$?
    local execs
    execs=$(sed -n -E 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$run/logs/$t.log" | tail -1)
    if [ "$rc" -eq 0 ]; then
        printf 'fuzz: %-18s %12s executions in %s s\n' "$t" "${execs:-?}" "$each"
    else
        printf 'fuzz: %-18s FAILED after %s executions (see %s)\n' "$t" "${execs:-?}" "$run/logs/$t.log"
    fi
    return "$rc"
}

failed=0
running=0
for t in "${targets[@]}"; do
    one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=$((failed + 1))
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=$((failed + 1))
    running=$((running - 1))
done
echo "fuzz: ${#targets[@]} targets, $failed failed"
[ "$failed" -eq 0 ]
