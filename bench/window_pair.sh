#!/usr/bin/env bash
# The game's window against the bare SDL2 program, run alternately under the same virtual display
# so that both meet the same load:
#   bench/window_pair.sh BUILD_DIR [title|run] [RUNS=5] [SECONDS=40]
# title: the game sits on its title; run: the autopilot flies Outer Space with hits off (a run that
# never ends). Each run prints the first presented frame (the game's: the first with sprites), peak
# resident memory, and, from the present meter (libpresent_meter.so, preloaded into both), the CPU
# time a present and presents a second between second 10 and SECONDS; then the medians and the
# game/bare ratios. On the title the bare program presents at the rate the game did in the run
# before (the game shows a new picture only when it changes); in a run both present at the
# display's rate. OVRA_METER_SO overrides the meter's path (e.g. to measure an older build);
# OVRA_BARE_AT_DISPLAY_RATE=1 keeps the bare program at the display's rate on the title too;
# OVRA_BARE_BACKDROP=1 has it draw a still full-window picture under its quads (--backdrop).
set -euo pipefail

build=${1:?usage: window_pair.sh BUILD_DIR [title|run] [RUNS] [SECONDS]}
what=${2:-title}
runs=${3:-5}
secs=${4:-40}
meter=${OVRA_METER_SO:-$build/bench/libpresent_meter.so}
here=$(cd "$(dirname "$0")" && pwd)
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
# The game's preferences (window size, smooth motion) from a folder of their own, not the user's:
# a window once resized elsewhere would otherwise draw another number of pixels than the bare one.
export XDG_CONFIG_HOME=$save/config

game_args=()
if [[ $what == run ]]; then
    game_args=(--autoplay --seed 5)
fi

# One run: "first-ms peak-kB cpu-ms-a-present presents-a-second"
measure() {
    local out
    out=$(OVRA_METER_FROM=10 OVRA_METER_TO=$secs LD_PRELOAD=$meter \
        xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v "$@" 2>&1)
    local ms sprites kb cpu rate
    ms=$(sed -n 's/^first frame presented \([0-9.]*\) ms.*/\1/p' <<<"$out")
    sprites=$(sed -n 's/^first frame with sprites presented \([0-9.]*\) ms.*/\1/p' <<<"$out")
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): \([0-9]*\).*/\1/p' <<<"$out")
    cpu=$(sed -n 's/^present meter: .*CPU \([0-9.]*\) ms a present.*/\1/p' <<<"$out")
    rate=$(sed -n 's/^present meter: .*(\([0-9.]*\) a second).*/\1/p' <<<"$out")
    echo "${sprites:-${ms:-nan}} ${kb:-nan} ${cpu:-nan} ${rate:-nan}"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{print $c}' | median; }

game=() bare=()
for ((i = 1; i <= runs; ++i)); do
    rm -rf "$save/data" "$save/config" && mkdir -p "$save/data"
    if [[ $what == run ]]; then
        # A player with Outer Space unlocked and selected (the golden replay's settings file).
        cp "$here/../tests/golden/level5_outer_space/data/"* "$save/data/"
    fi
    g=$(OVRA_BENCH_EXIT_AFTER=$((secs + 1)) OVRA_BENCH_NO_HITS=1 \
        measure "$build/startup_window" --data-dir "$save/data" "${game_args[@]}")
    # On the title the game presents only when its picture changes: the bare program presents at
    # the same rate, so that the CPU a present compares like with like.
    rate=()
    if [[ $what == title && ${OVRA_BARE_AT_DISPLAY_RATE:-0} != 1 ]]; then rate=(--present-rate "$(awk '{print $4}' <<<"$g")"); fi
    if [[ ${OVRA_BARE_BACKDROP:-0} == 1 ]]; then rate+=(--backdrop); fi
    b=$(measure "$build/bare_sdl" --bench-seconds $((secs + 1)) "${rate[@]}")
    printf 'run %d  game: %s  bare: %s   (first frame ms, peak kB, CPU ms a present, presents a second)\n' \
        "$i" "$g" "$b"
    game+=("$g")
    bare+=("$b")
done

for who in game bare; do
    declare -n rows=$who
    printf '%-5s median: first frame %s ms, peak %s MB, CPU %s ms a present, %s presents a second\n' "$who" \
        "$(column 1 "${rows[@]}")" "$(column 2 "${rows[@]}" | awk '{printf "%.1f", $1 / 1024}')" \
        "$(column 3 "${rows[@]}")" "$(column 4 "${rows[@]}")"
done
awk -v gf="$(column 1 "${game[@]}")" -v bf="$(column 1 "${bare[@]}")" \
    -v gm="$(column 2 "${game[@]}")" -v bm="$(column 2 "${bare[@]}")" \
    -v gc="$(column 3 "${game[@]}")" -v bc="$(column 3 "${bare[@]}")" \
    'BEGIN {printf "game / bare: first frame %.2f, peak memory %.2f, CPU a present %.2f\n", gf / bf, gm / bm, gc / bc}'
