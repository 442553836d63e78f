#!/usr/bin/env python3
"""Runs cmake/tick_blocks.sh on a small program built with the release build's flags: the profile it
makes holds only the listed functions' branches, the rewritten program prints what the linked one
printed, the block that never ran is split off, the line tables name the same lines for every
function's entry and the split-off block's line inside its own function, a second rewrite gives the
same bytes, and without a profile the script fails and leaves no program behind.

Arguments: the script, llvm-bolt, the C++ compiler and the release build's compile flags."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# `walk` runs every time, its refusal of a negative count never; `odd` a few times. The vector's
# code inlined from its header comes before walk's own in the line table's files.
WALK = """#include <cstdio>
#include <cstdlib>
#include <vector>
int odd(int value);
__attribute__((noinline)) long walk(int count) {
    if (count < 0) {
        std::fprintf(stderr, "a negative count: %d\\n", count);
        return -1;
    }
    std::vector<long> terms;
    for (int i = 0; i < count; ++i) {
        terms.push_back(i % 97 == 0 ? odd(i) : i * 3);
    }
    long sum = 0;
    for (long term : terms) {
        sum += term;
    }
    return sum;
}
int main(int argc, char** argv) {
    std::printf("%ld\\n", walk(argc > 1 ? std::atoi(argv[1]) : 0));
}
"""
ODD = """__attribute__((noinline)) int odd(int value) {
    return value % 5 == 0 ? value / 5 : value ^ 7;
}
"""
# The lines of `walk`.
WALK_LINES = range(5, 20)
FUNCTIONS = ["main", "_Z4walki", "_Z3oddi"]


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, check=False, **options)


def build(compiler, flags, folder, program):
    sources = []
    for name, text in (("walk.cpp", WALK), ("odd.cpp", ODD)):
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as source:
            source.write(text)
        sources.append(path)
    linked = run([compiler, *flags, *sources, "-o", program, "-fuse-ld=lld", "-Wl,--emit-relocs",
                  "-Wl,--compress-debug-sections=none"])
    if linked.returncode != 0:
        raise RuntimeError(linked.stderr)


def symbols(program):
    found = {}
    for line in run(["nm", program]).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            found[parts[2]] = int(parts[0], 16)
    return found


def line_of(program, address):
    return run(["addr2line", "-e", program, hex(address)]).stdout.strip()


class Checks:
    def __init__(self):
        self.failed = 0

    def expect(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        self.failed += 0 if condition else 1


def check_rewrite(checks, folder, linked, program, profile):
    with open(profile, encoding="utf-8") as counts:
        named = {name.split("/")[0] for line in counts for name in line.split()[1::3][:2]}
    checks.expect(named and named <= set(FUNCTIONS), f"the profile counts the listed only: {named}")
    for argument in ("300", "1234"):
        before = run([linked, argument]).stdout
        after = run([program, argument]).stdout
        checks.expect(before == after and before, f"prints {before.strip()} for {argument} as linked")
    old, new = symbols(linked), symbols(program)
    for function in FUNCTIONS:
        before = line_of(linked, old[function])
        after = line_of(program, new[function])
        checks.expect(before == after and before.startswith(folder),
                      f"{function} starts at {after}, as linked")
    # g++ splits off the vector's rare paths itself as "walk.cold"; llvm-bolt names its own ".cold.0".
    cold = new.get("_Z4walki.cold.0")
    checks.expect(cold is not None, "the refusal is split off from walk")
    if cold is not None:
        where = line_of(program, cold)
        place = re.match(r"(.*):(\d+)", where)
        checks.expect(place and place[1].endswith("walk.cpp") and int(place[2]) in WALK_LINES,
                      f"the split-off code lies at {where}, in walk")


def main():
    script, bolt, compiler, flags = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].split()
    checks = Checks()
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "game")
        linked = os.path.join(folder, "linked")
        profile = os.path.join(folder, "ticks.fdata")
        order = os.path.join(folder, "order.txt")
        with open(order, "w", encoding="utf-8") as names:
            names.write("\n".join(FUNCTIONS) + "\n")
        build(compiler, flags, folder, program)
        shutil.copy(program, linked)

        made = run([script, bolt, program, profile, order, "100000"])
        checks.expect(made.returncode == 0, f"rewrites the program, making its profile\n{made.stderr}")
        if made.returncode == 0:
            check_rewrite(checks, folder, linked, program, profile)
            first = open(program, "rb").read()
            shutil.copy(linked, program)
            again = run([script, bolt, program, profile, order])
            checks.expect(again.returncode == 0 and open(program, "rb").read() == first,
                          "a second rewrite by the same profile gives the same bytes")

        os.remove(profile)
        shutil.copy(linked, program)
        refused = run([script, bolt, program, profile, order])
        checks.expect(refused.returncode != 0 and "missing" in refused.stderr,
                      f"without a profile it fails: {refused.stderr.strip()}")
        checks.expect(not os.path.exists(program), "and leaves no program to pass for rewritten")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
