#!/usr/bin/env bash
# Start-up time and peak memory of the windowed game (startup_window: the game's desktop loop
# with the start-up watcher) against the bare SDL2 program, run alternately under a virtual
# display so both meet the same load:
#   bench/startup_memory.sh BUILD_DIR [RUNS=5] [SECONDS=5]
# Prints every run, then the median of each figure.
set -euo pipefail

build=${1:?usage: startup_memory.sh BUILD_DIR [RUNS] [SECONDS]}
runs=${2:-5}
secs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
# The game's preferences (window size) from a folder of their own, not the user's.
export XDG_CONFIG_HOME=$save/config

# One run: "first-frame-ms peak-kB cpu-% first-sprites-ms" (the last: the game's first frame
# that draws from the atlas; the bare program's first frame draws its quads).
measure() {
    local out
    out=$(xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v "$here/exec_stamped.sh" "$@" 2>&1)
    local ms kb cpu sprites
    ms=$(sed -n 's/^first frame presented \([0-9.]*\) ms.*/\1/p' <<<"$out")
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' <<<"$out")
    cpu=$(sed -n 's/.*Percent of CPU this job got: \([0-9]*\)%.*/\1/p' <<<"$out")
    sprites=$(sed -n 's/^first frame with sprites presented \([0-9.]*\) ms.*/\1/p' <<<"$out")
    echo "${ms:-nan} ${kb:-nan} ${cpu:-nan} ${sprites:-$ms}"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

game=() bare=()
for ((i = 1; i <= runs; ++i)); do
    g=$(OVRA_BENCH_EXIT_AFTER=$secs measure "$build/startup_window" --data-dir "$save")
    b=$(measure "$build/bare_sdl" --bench-seconds "$secs")
    printf 'run %d  game: %s  bare: %s   (first frame ms, peak kB, CPU %%, first sprites ms)\n' "$i" "$g" "$b"
    game+=("$g")
    bare+=("$b")
done

column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{print $c}' | median; }
for what in game bare; do
    declare -n rows=$what
    printf '%-5s median: first frame %s ms (with sprites %s ms), peak %s MB, CPU %s %%\n' "$what" \
        "$(column 1 "${rows[@]}")" "$(column 4 "${rows[@]}")" \
        "$(column 2 "${rows[@]}" | awk '{printf "%.1f", $1 / 1024}')" "$(column 3 "${rows[@]}")"
done
