#!/usr/bin/env python3
"""scripts/tick_functions.py PROFILE [NAMES]

Prints the functions of the measured program that ran in a callgrind profile's collected code, one
symbol a line, in the order a walk from the collected loop meets them: each function, then the
functions it calls, each with all it calls in turn, in the order their calls lie in it. Those
entered fewer times than the loop entered the tick come after the rest, so that a tick which does
not run them finds none of them between the lines it runs. Two marks, functions of the race that
never run, come before the first and after the last of those that run every tick, so that the race
can find that stretch of code (src/sim/race/tick_code.cpp). The loop is the measuring program's own
and is left out, and so are the functions of shared libraries.

PROFILE is written by callgrind with --dump-instr=yes --demangle=no, so that the names are the
linker's and each call has the address it was made from. NAMES, one a line, are those the measured
program defines (`nm --defined-only PROGRAM`): callgrind names the functions that llvm-bolt moved
to the program's cold code but places them in no object ("???"), and a function the list leaves
out stays there, since the profile that llvm-bolt lays the blocks out by keeps only the listed
functions. With NAMES such a function is the program's. scripts/tick-functions runs it.
"""

import os
import re
import sys
from collections import defaultdict

# A name's first use is "(id) name", later ones "(id)".
NAMED = re.compile(r"\((\d+)\)\s*(.*)")
# The kinds of names that share one table of ids.
NAME_TABLES = {"ob": "ob", "cob": "ob", "fn": "fn", "cfn": "fn"}
# What callgrind calls the object of code that it cannot place.
NO_OBJECT = "???"
# The marks around the functions that run every tick.
FIRST_MARK = "trov_tick_code_begin"
LAST_MARK = "trov_tick_code_end"


class Profile:
    """The functions of a profile that ran, by object, and the calls each made from where."""

    def __init__(self):
        self.program = None
        self.ran = set()
        self.object_of = {}
        self.calls = defaultdict(list)
        self.entered = defaultdict(int)
        self.names = set()


class Reader:
    """Reads a callgrind profile line by line into a Profile."""

    def __init__(self):
        self.profile = Profile()
        self.names = {}
        self.object = None
        self.function = None
        self.callee_object = None
        self.callee = None
        self.call_pending = 0
        self.address = 0
        self.positions = 1

    def name(self, kind, text):
        match = NAMED.match(text)
        if not match:
            return text.strip()
        key = (NAME_TABLES[kind], match.group(1))
        if match.group(2):
            self.names[key] = match.group(2).strip()
        return self.names[key]

    def position(self, token):
        """The address a cost line names: absolute, relative to the line before, or the same."""
        if token == "*":
            return self.address
        if token[0] in "+-":
            step = int(token[1:], 0)
            return self.address + step if token[0] == "+" else self.address - step
        return int(token, 0)

    def costs(self, line):
        fields = line.split()
        self.address = self.position(fields[0])
        if self.call_pending:
            self.add_call(self.call_pending)
            self.call_pending = 0
        elif any(int(count) for count in fields[self.positions:]):
            self.profile.ran.add(self.function)
            self.profile.object_of[self.function] = self.object

    def add_call(self, times):
        callee_object = self.callee_object or self.object
        self.profile.calls[self.function].append((self.address, self.callee))
        self.profile.entered[self.callee] += times
        self.profile.object_of.setdefault(self.callee, callee_object)
        self.callee_object = None

    def read(self, line):
        if not line or line.startswith("#"):
            return
        if line[0].isdigit() or line[0] in "+-*":
            self.costs(line)
            return
        key, _, value = line.partition("=")
        if key == "calls":
            self.call_pending = int(value.split()[0])
        elif key == "ob":
            self.object = self.name(key, value)
        elif key == "fn":
            self.function = self.name(key, value)
        elif key == "cob":
            self.callee_object = self.name(key, value)
        elif key == "cfn":
            self.callee = self.name(key, value)
        elif line.startswith("cmd:"):
            self.profile.program = os.path.realpath(line.split()[1])
        elif line.startswith("positions:"):
            self.positions = len(line.split()) - 1


def read_profile(path, names_path=None):
    reader = Reader()
    with open(path, encoding="utf-8") as profile:
        for line in profile:
            reader.read(line.rstrip("\n"))
    if names_path:
        with open(names_path, encoding="utf-8") as names:
            reader.profile.names = {line.split()[-1] for line in names if line.strip()}
    return reader.profile


def tick_functions(profile):
    """The program's functions in the order of the walk, those of every tick first and between the
    marks."""
    roots = sorted(profile.ran - profile.entered.keys())
    order = [function for function in walk(profile, roots) if belongs(profile, function)]
    ticks = max((profile.entered[callee] for root in roots for callee in calls_from(profile, root)),
                default=0)
    every_tick = [function for function in order if profile.entered[function] >= ticks]
    some_ticks = [function for function in order if profile.entered[function] < ticks]
    return [FIRST_MARK] + every_tick + [LAST_MARK] + some_ticks


def walk(profile, roots):
    """Each function that the roots call, then what it calls in the order of its calls, depth
    first; the roots, which no collected call entered, are the measuring loop and left out."""
    seen = set(roots)
    order = []
    stack = [callee for root in reversed(roots) for callee in calls_from(profile, root)]
    while stack:
        function = stack.pop()
        if function in seen:
            continue
        seen.add(function)
        order.append(function)
        stack.extend(calls_from(profile, function))
    return order


def calls_from(profile, function):
    """What `function` calls, last call site first, to be taken off a stack in the calls' order."""
    return [callee for _, callee in sorted(profile.calls[function], reverse=True)]


def belongs(profile, function):
    """Whether `function` lies in the measured program itself and has a name the linker knows."""
    place = profile.object_of.get(function)
    if place == NO_OBJECT:
        return function in profile.names
    return (place is not None and os.path.realpath(place) == profile.program and
            not function.startswith("0x"))


def main(arguments):
    if len(arguments) not in (1, 2) or arguments[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if arguments[:1] in (["-h"], ["--help"]) else 1
    for function in tick_functions(read_profile(*arguments)):
        print(function)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
