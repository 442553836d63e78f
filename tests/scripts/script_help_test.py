#!/usr/bin/env python3
"""Asks each script for its usage, and gives some of them arguments they do not take, and checks
that they answer before doing anything. The scripts run from a copy of the scripts folder, with
stand-ins ahead of the real programs that install, build, format or run, so a script that did go
on only leaves a mark."""

import os
import shutil
import subprocess
import sys
import tempfile

# What a script reaches for once it goes on: each stand-in leaves its name in the marks file.
STAND_INS = ["sudo", "apt-get", "dpkg", "dpkg-query", "cmake", "ctest", "ninja", "git",
             "clang-format", "xvfb-run", "valgrind", "node", "npm", "curl", "wget", "nproc"]

# The game's own usage answers scripts/run --help, after building it.
NOT_ASKED = {"run"}

# script, arguments it does not take
REFUSALS = [
    ("pin-races", ["now"]),
    ("format", ["--chek"]),
    ("format", ["--check", "src"]),
    ("setup", ["--bogus"]),
    ("setup", ["--prefix"]),
    ("bench-memory", ["many"]),
    ("save-kills", ["0"]),
    ("fuzz", ["60s", "zip"]),
    ("on-display", []),
    ("on-display", ["--screen", "wide", "ctest"]),
    ("on-display", ["--screen", "1280x720"]),
    ("on-display", ["--visible", "ctest"]),
]


def bash_scripts(folder):
    names = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and name not in NOT_ASKED:
            with open(path, encoding="utf-8") as script:
                if script.readline().strip() == "#!/usr/bin/env bash":
                    names.append(name)
    return names


def first_usage_line(path):
    """The first line of a script's usage: its comment's, or its docstring's."""
    with open(path, encoding="utf-8") as script:
        return script.readlines()[1].removeprefix("#").removeprefix('"""').strip()


class Tree:
    def __init__(self, root, scripts):
        self.root = root
        shutil.copytree(scripts, os.path.join(root, "scripts"))
        self.marks = os.path.join(root, "marks")
        bin_dir = os.path.join(root, "bin")
        os.makedirs(bin_dir)
        for name in STAND_INS:
            path = os.path.join(bin_dir, name)
            with open(path, "w", encoding="utf-8") as out:
                out.write(f"#!/bin/sh\necho {name} >>{self.marks}\nexit 1\n")
            os.chmod(path, 0o755)
        self.env = {"PATH": bin_dir + os.pathsep + os.environ["PATH"], "HOME": root,
                    "TROV_CACHE_DIR": os.path.join(root, "cache")}

    def run(self, name, args):
        result = subprocess.run([os.path.join(self.root, "scripts", name), *args], env=self.env,
                                cwd=self.root, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=120)
        marks = ""
        if os.path.exists(self.marks):
            with open(self.marks, encoding="utf-8") as marked:
                marks = marked.read().split()
            os.remove(self.marks)
        return result, marks


def check_help(tree, name, failures):
    expected = first_usage_line(os.path.join(tree.root, "scripts", name))
    for flag in ("--help", "-h"):
        result, marks = tree.run(name, [flag])
        first = result.stdout.splitlines()[0] if result.stdout else ""
        if result.returncode != 0 or first != expected or marks:
            failures.append(f"scripts/{name} {flag}: status {result.returncode}, first line "
                            f"{first!r} (expected {expected!r}), went on to {marks}")


def check_refusal(tree, name, args, failures):
    result, marks = tree.run(name, args)
    said = result.stderr.startswith(f"scripts/{name}: ")
    if result.returncode != 1 or not said or marks:
        failures.append(f"scripts/{name} {' '.join(args)}: status {result.returncode}, said "
                        f"{result.stderr[:80]!r}, went on to {marks}")


def main():
    scripts = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as root:
        tree = Tree(root, scripts)
        for name in bash_scripts(scripts):
            check_help(tree, name, failures)
        check_help(tree, "check-layers", failures)
        for name, args in REFUSALS:
            check_refusal(tree, name, args, failures)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
