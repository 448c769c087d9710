#!/usr/bin/env bash
# Takes the store listing's screenshots with the headless runner: one level a shot, played by the
# autopilot from a settings file that selects the level.
#   screenshots.sh BINARY ASSETS_DIR OUT_DIR
set -euo pipefail
bin=$1 assets=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() { # level-number file-name
    mkdir -p "$work/$1"
    printf '[Temp]\nTemp2=%d\nTemp3=%d\n' $(($1 - 1)) "$1" > "$work/$1/ovra_balloon_20.ovra"
    ASAN_OPTIONS=detect_leaks=0 "$bin" --headless --autoplay --seed 4 --frames 420 \
        --data-dir "$work/$1" --assets-dir "$assets" --screenshot "420:$out/$2.png" >/dev/null
}
shot 1 desert-town
shot 4 mountain-village
shot 5 outer-space
