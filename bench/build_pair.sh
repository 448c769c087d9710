#!/usr/bin/env bash
# Two builds of the game and the bare SDL2 program, run in turn under their own virtual displays so
# that all three meet the same load: the first frame with sprites and the peak resident memory.
#   bench/build_pair.sh [title|run] RUNS SECONDS OLD_BUILD NEW_BUILD
# title: the game sits on its title; run: the autopilot flies Outer Space with hits off, as in
# window_pair.sh. Each build reads its own data (--assets-dir BUILD/data), so an older build is
# measured with its own atlas. The bare program draws its still backdrop (--backdrop). The first
# frame counts from the moment each program is executed (exec_stamped.sh). Prints every round, then
# each program's median and range and the ratios to the bare program.
set -euo pipefail

what=${1:?usage: build_pair.sh [title|run] RUNS SECONDS OLD_BUILD NEW_BUILD}
runs=${2:?}
secs=${3:?}
old=${4:?}
new=${5:?}
here=$(cd "$(dirname "$0")" && pwd)

# One session: "first-ms peak-kB"
game() {
    local build=$1 data args=() out
    data=$(mktemp -d)
    # The preferences (window size, smooth motion) from the session's own folder, not the user's:
    # a window once resized elsewhere would otherwise draw another number of pixels than the bare one.
    mkdir -p "$data/config"
    if [[ $what == run ]]; then
        cp "$here/../tests/golden/level5_outer_space/data/"* "$data/"
        args=(--autoplay --seed 5)
    fi
    out=$(XDG_CONFIG_HOME=$data/config OVRA_BENCH_NO_HITS=1 OVRA_BENCH_EXIT_AFTER=$secs xvfb-run -a -s "-screen 0 1280x1024x24" \
        /usr/bin/time -v "$here/exec_stamped.sh" "$build/startup_window" --data-dir "$data" --assets-dir "$build/data" "${args[@]}" 2>&1)
    rm -rf "$data"
    echo "$(sed -n 's/^first frame with sprites presented \([0-9.]*\) ms.*/\1/p' <<<"$out") $(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$out")"
}
bare() {
    local out
    out=$(xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v "$here/exec_stamped.sh" "$new/bare_sdl" --bench-seconds "$secs" --backdrop 2>&1)
    echo "$(sed -n 's/^first frame presented \([0-9.]*\) ms.*/\1/p' <<<"$out") $(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$out")"
}

rows=()
for ((i = 1; i <= runs; ++i)); do
    o=$(game "$old") n=$(game "$new") b=$(bare)
    row="$o $n $b $(cut -d' ' -f1 /proc/loadavg)"
    printf 'round %d  old: %s  new: %s  bare: %s  load %s   (first frame ms, peak kB)\n' "$i" "$o" "$n" "$b" "${row##* }"
    rows+=("$row")
done

printf '%s\n' "${rows[@]}" | awk '
    function med(c,   n, i, v, j, t) {
        n = 0
        for (i = 1; i <= NR; ++i) v[++n] = col[i, c]
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        lo[c] = v[1]; hi[c] = v[n]
        return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { for (c = 1; c <= 7; ++c) col[NR, c] = $c }
    END {
        split("old new bare", who, " ")
        for (k = 1; k <= 3; ++k) {
            f[k] = med(2 * k - 1); m[k] = med(2 * k)
            printf "%-4s median: first frame %.1f ms (%.1f-%.1f), peak %.1f MB (%.1f-%.1f)\n", who[k], f[k],
                lo[2 * k - 1], hi[2 * k - 1], m[k] / 1024, lo[2 * k] / 1024, hi[2 * k] / 1024
        }
        l = med(7)
        printf "game / bare: first frame old %.2f, new %.2f; peak memory old %.3f, new %.3f (load %.1f-%.1f)\n",
            f[1] / f[3], f[2] / f[3], m[1] / m[3], m[2] / m[3], lo[7], hi[7]
    }'
