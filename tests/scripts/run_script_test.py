#!/usr/bin/env python3
"""Runs scripts/run in a small tree of its own, whose build does nothing and whose game only writes
down how it was started, and checks what the game is handed: the disc, the options, TROV_RACE,
whether a run with options is shown in a window at a display, and whether it runs under
xvfb-run."""

import os
import shutil
import subprocess
import sys
import tempfile

# The game of the small tree: its arguments, one a line, then TROV_RACE.
FAKE_GAME = """#!/usr/bin/env bash
printf '%s\\n' "$@" >"$0.args"
printf '%s\\n' "${TROV_RACE-unset}" >"$0.race"
"""

# The tree's xvfb-run: it says it ran, then runs the command after its options.
FAKE_XVFB_RUN = """#!/usr/bin/env bash
touch "$(dirname "$0")/xvfb-run.used"
while [[ $1 == -* ]]; do
    [[ $1 == -s ]] && shift
    shift
done
exec "$@"
"""

DISC = "build/release/discs/sample.iso"
RACE = "course=crestpark,event=ANST0001"

# name, arguments, variables added to a bare environment, the game's arguments, its TROV_RACE,
# whether it ran under xvfb-run
CASES = [
    ("a race at a display is shown", ["--screen", "race"], {"DISPLAY": ":7"},
     [DISC, "--screen", "race", "--visible"], RACE, False),
    ("a race at a Wayland display is shown", ["--screen", "race"], {"WAYLAND_DISPLAY": "w-0"},
     [DISC, "--screen", "race", "--visible"], RACE, False),
    ("a race of the player's own preset is shown", ["my.iso", "--screen", "race"],
     {"DISPLAY": ":7", "TROV_RACE": "course=harbour"},
     ["my.iso", "--screen", "race", "--visible"], "course=harbour", False),
    ("a picture is taken without a window", ["--screen", "race", "--shot", "out.png"],
     {"DISPLAY": ":7"}, [DISC, "--screen", "race", "--shot", "out.png"], RACE, False),
    ("a picture without a display is taken on a virtual one",
     ["--screen", "race", "--shot", "out.png"], {},
     [DISC, "--screen", "race", "--shot", "out.png"], RACE, True),
    ("a headless run stays headless", ["--host", "--headless"], {"DISPLAY": ":7"},
     [DISC, "--host", "--headless"], "unset", False),
    ("TROV_HEADLESS keeps its meaning", ["--hub"], {"DISPLAY": ":7", "TROV_HEADLESS": "1"},
     [DISC, "--hub"], "unset", False),
    ("without a display the options go as they are", ["--screen", "race"], {},
     [DISC, "--screen", "race"], RACE, False),
    ("the menus at a display are shown", [], {"DISPLAY": ":7"}, [DISC, "--visible"], "unset",
     False),
]


def make_tree(root, script):
    os.makedirs(os.path.join(root, "scripts", "lib"))
    shutil.copy(script, os.path.join(root, "scripts", "run"))
    # The virtual display is started by the script that every script starts one with.
    scripts = os.path.dirname(script)
    shutil.copy(os.path.join(scripts, "on-display"), os.path.join(root, "scripts", "on-display"))
    shutil.copy(os.path.join(scripts, "lib", "help.bash"),
                os.path.join(root, "scripts", "lib", "help.bash"))
    write_program(os.path.join(root, "scripts", "build"), "#!/usr/bin/env bash\nexit 0\n")
    game = os.path.join(root, "build", "release", "trov")
    os.makedirs(os.path.dirname(game))
    write_program(game, FAKE_GAME)
    os.makedirs(os.path.join(root, "bin"))
    write_program(os.path.join(root, "bin", "xvfb-run"), FAKE_XVFB_RUN)
    return game


def write_program(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    os.chmod(path, 0o755)


def started_with(root, game, args, variables):
    env = {"PATH": os.path.join(root, "bin") + os.pathsep + os.environ["PATH"], **variables}
    subprocess.run([os.path.join(root, "scripts", "run"), *args], env=env, cwd=root,
                   stdin=subprocess.DEVNULL, capture_output=True, check=True, timeout=60)
    with open(game + ".args", encoding="utf-8") as given, open(game + ".race",
                                                                encoding="utf-8") as race:
        under_xvfb = os.path.exists(os.path.join(root, "bin", "xvfb-run.used"))
        return given.read().splitlines(), race.read().strip(), under_xvfb


def main():
    failures = 0
    for name, args, variables, expected_args, expected_race, expected_xvfb in CASES:
        with tempfile.TemporaryDirectory() as root:
            game = make_tree(root, sys.argv[1])
            got = started_with(root, game, args, variables)
            expected = ([os.path.join(root, a) if a == DISC else a for a in expected_args],
                        expected_race, expected_xvfb)
        if got != expected:
            failures += 1
            print(f"{name}: the game got {got[0]} with TROV_RACE {got[1]}, under xvfb-run "
                  f"{got[2]}; expected {expected[0]} with {expected[1]}, under xvfb-run "
                  f"{expected[2]}")
    sys.exit(1 if failures else 0)

if __name__ == "__main__":
    main()
