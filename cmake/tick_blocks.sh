#!/usr/bin/env bash
# cmake/tick_blocks.sh BOLT PROGRAM PROFILE ORDER [ARGS...]
#
# Rewrites PROGRAM, just linked with its relocations kept, with llvm-bolt (BOLT): inside each
# function that a race tick runs, the blocks it runs one after another and those it never runs
# split off to the end of the code; the functions in the order of ORDER (cmake/tick_functions.txt),
# between its two marks those that run every tick, which the race asks for before each tick
# (src/sim/race/tick_code.cpp). The line tables stay true to the new addresses, for crash notes.
#
# The profile says how often each branch of those functions went which way. With ARGS, the script
# first makes PROFILE: PROGRAM rewritten to count its branches, run once with ARGS. The race is the
# same on every run, so the profile and the programs made with it are too. Only the branches inside
# the functions of ORDER are kept, so the rest of each program keeps its code as g++ laid it out.
set -euo pipefail
# By its own path, beside which it finds the library that counts branches.
bolt=$(readlink -f "$1")
program=$2
profile=$3
order=$4
shift 4

# A folder of a fixed name: the rewritten program records how llvm-bolt was run, its output's path
# included, and is the same from build to build.
work=$program.blocks
rm -rf "$work"
mkdir "$work"
trap 'rm -rf "$work"' EXIT

# A program that could not be rewritten is removed, so that the next build links it again.
fail() {
    echo "tick_blocks.sh: $*" >&2
    rm -f "$program"
    exit 1
}

# llvm-bolt prints a line for each of some passes' findings; a run that prints without end has
# gone wrong, and one that reports an error has too, even where it returns success.
run_bolt() {
    if ! "$bolt" "$@" 2>&1 | head -c 1000000 >"$work/log" || grep -q "BOLT-ERROR" "$work/log"; then
        tail -c 4000 "$work/log" >&2
        fail "llvm-bolt failed on $program"
    fi
}

# The branches of the functions that ORDER names, between two of them, by the names the profile
# gives them (a local function's with "/N" after it).
keep_tick_branches() {
    awk 'NR == FNR { tick[$1] = 1; next }
         { from = $2; to = $5; sub(/\/[0-9]+$/, "", from); sub(/\/[0-9]+$/, "", to) }
         (from in tick) && (to in tick)' "$order" "$1"
}

make_profile() {
    run_bolt "$program" -instrument -instrumentation-file="$work/counts" -o "$work/counting"
    "$work/counting" "$@" >/dev/null || fail "$program $* failed, counting its branches"
    keep_tick_branches "$work/counts" >"$work/profile"
    [ -s "$work/profile" ] || fail "no branch of the tick's functions was counted"
    # Left as it was where it is the same, so that the programs made with it are not linked again.
    cmp -s "$work/profile" "$profile" || mv "$work/profile" "$profile"
}

if [ $# -gt 0 ]; then
    make_profile "$@"
fi
[ -s "$profile" ] || fail "$profile is missing"
# Functions start where the one before ends, as g++ builds the race's own: padding costs lines.
run_bolt "$program" -o "$work/rewritten" -data="$profile" -update-debug-sections \
    -reorder-blocks=ext-tsp -split-functions -split-all-cold \
    -reorder-functions=user -function-order="$order" -align-functions=1
# llvm-bolt leaves its output writable by all; the program keeps the linker's modes.
chmod --reference="$program" "$work/rewritten"
mv "$work/rewritten" "$program"
