#!/usr/bin/env bash
# Runs a program with OVRA_BENCH_EXEC_AT set to the moment it is executed, to the microsecond, so
# that its first-frame figure counts from there (bench/process_clock.hpp) instead of from the
# kernel's start time in 10 ms ticks.
#   bench/exec_stamped.sh PROGRAM [ARGS...]
export OVRA_BENCH_EXEC_AT=$EPOCHREALTIME
exec "$@"
