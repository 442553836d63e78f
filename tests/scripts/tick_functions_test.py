#!/usr/bin/env python3
"""Runs scripts/tick_functions.py on a small callgrind profile and checks the list it prints: the
program's functions that ran, each before what it calls in the order of its call sites and depth
first, those that ran in fewer ticks last, without the collected loop, a shared library's functions
or functions that did not run, and the marks around those of every tick. A function that callgrind
places in no object is the program's when the program defines its name."""

import os
import sys
import tempfile

from script_cases import ran_as_wanted, run_script

# main's loop enters the tick twice; the tick calls `first` and then `later`, its calls written in
# the other order and one site given relative to the line before; `first` calls `deep`, which the
# tick never calls itself, and `rare`, in one tick only. The tick also calls the library's sine
# from the same site as `first`, and `idle` has a block that callgrind did not collect. `later`
# calls `moved` and `unknown`, both in code that callgrind places in no object: the program's
# names hold the first.
PROFILE = """# callgrind format
version: 1
cmd:  /opt/race/game 6 200
positions: instr line
events: Ir Dr

ob=(1) /opt/race/game
fn=(1) main
0x1000 10 5 1
cfn=(2) _Z4tickv
calls=2 0x2000 20
+16 11 900 300
+4 12 2
fn=(2)
0x2000 20 7
cfn=(3) _Z5laterv
calls=2 0x3000 30
0x2040 21 300 100
cfn=(4) _Z5firstv
calls=2 0x4000 40
-48 22 200 70
cob=(2) /lib/libm.so.6
cfn=(5) sin
calls=2 0x9000 0
* 22 50 0
fn=(4)
0x4000 40 150 20
cfn=(6) _Z4deepv
calls=2 0x5000 50
+5 41 20 0
cfn=(8) _Z4rarev
calls=1 0x7000 70
+8 42 30 0
fn=(3)
0x3000 30 0 4
cob=(3) ???
cfn=(9) _Z5movedv
calls=2 0x8000 80
+4 31 10 0
cob=(3)
cfn=(10) _Z7unknownv
calls=2 0x8100 81
+4 32 10 0
fn=(6)
0x5000 50 20
fn=(8)
0x7000 70 30
ob=(2)
fn=(5)
0x9000 0 50
ob=(3)
fn=(9)
0x8000 80 10
fn=(10)
0x8100 81 10
ob=(1)
fn=(7) _Z4idlev
0x6000 60 0 0
"""

WANTED = [
    "trov_tick_code_begin", "_Z4tickv", "_Z5firstv", "_Z4deepv", "_Z5laterv", "_Z5movedv",
    "trov_tick_code_end", "_Z4rarev"
]

# What the program defines, as nm prints it.
NAMES = """0000000000001000 T main
0000000000002000 T _Z4tickv
0000000000003000 T _Z5laterv
0000000000004000 T _Z5firstv
0000000000008000 T _Z5movedv
"""


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "callgrind.out")
        with open(path, "w", encoding="utf-8") as profile:
            profile.write(PROFILE)
        names = os.path.join(folder, "names")
        with open(names, "w", encoding="utf-8") as listed:
            listed.write(NAMES)
        run = run_script(script, path, names)
    name = "the tick's functions in the order it reaches them"
    return 0 if ran_as_wanted(run, run.stdout.splitlines(), WANTED, name) else 1


if __name__ == "__main__":
    sys.exit(main())
