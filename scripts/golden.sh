#!/usr/bin/env bash
# Records the expected files of the golden replay sessions again, on purpose.
#
#   bash scripts/golden.sh              every session under tests/golden/
#   bash scripts/golden.sh NAME...      only these sessions (folder names)
#
# The golden replays (tests/scenarios/golden_replay_test.cpp) run the real binary over each
# recorded session in tests/golden/ and compare its state dumps and trace, line for line, with
# the session's expected/ folder. They fail on any change of behaviour, intended or not.
#
# When to run this: only when a change is meant to alter what the game does (a tuning, a fix,
# a new event in the trace, a new field in the state dump). Run it, read the change in
# `git diff tests/golden` (every changed line is a changed value: it should be the ones the
# change meant to alter, nothing else), and commit the new expected files with the change,
# saying in the commit message why the recorded behaviour changed. Never run it to make a
# failing golden test pass without knowing why it failed.
#
# What it does: builds the dev preset (configuring it first if build/dev does not exist), runs
# the replay test with OVRA_GOLDEN_UPDATE=1, which plays each session twice, refuses one whose
# two runs differ, and writes its expected/ folder anew; then runs the test again normally to
# check that the fresh files pass.
#
# Adding a session: make a folder tests/golden/<name>/ (lower-case letters, digits and '_') with
#   args        the session's arguments, e.g. --seed 7 --frames 900 --platform desktop
#               --network off --autoplay --state-at 1,450,900 ('#' starts a comment); the test
#               gives --headless, --data-dir, --assets-dir, --trace and --input itself
#   input.txt   (optional) an input timeline, as --input reads it; `--record FILE` writes one
#   data/       (optional) the settings folder the session starts from (it is copied; without
#               it the session starts from an empty one, a first launch)
# then run `bash scripts/golden.sh <name>` and commit the folder with its expected/ files.
# Keep sessions short (a few thousand frames at most) and dump 3 to 5 frames: the whole set
# runs in every test run, the sanitizer build's too, and its files are read in review.
set -euo pipefail
cd "$(dirname "$0")/.."

for name in "$@"; do
    if [ ! -f "tests/golden/$name/args" ]; then
        echo "golden.sh: no session tests/golden/$name (a session folder holds an args file)" >&2
        exit 2
    fi
done

if [ ! -f build/dev/build.ninja ]; then
    cmake --preset dev -DOVRA_WERROR=ON
fi
# A new session folder is picked up here: the build configures again and lists it.
cmake --build --preset dev -j"$(nproc)"

filter='Sessions/GoldenReplay.*'
if [ $# -gt 0 ]; then
    filter=''
    for name in "$@"; do
        filter+="${filter:+:}Sessions/GoldenReplay.*/$name"
    done
fi

echo "== recording the expected files"
OVRA_GOLDEN_UPDATE=1 build/dev/test_scenarios --gtest_filter="$filter" --gtest_brief=1
echo "== checking them"
build/dev/test_scenarios --gtest_filter="$filter:GoldenSessions.*" --gtest_brief=1
echo "== changed (review with: git diff --stat tests/golden; git diff tests/golden)"
git status --short tests/golden
