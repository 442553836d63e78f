"""What the scripts' tests share: writing a small tree, running a script under this Python, and
saying whether it gave the status and the lines it should."""

import os
import subprocess
import sys


def write_files(root, files):
    """Writes each text of `files` at its path under `root`, making the folders on the way."""
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_script(script, *arguments):
    """Runs `script` with `arguments` under this Python and hands back the finished run."""
    return subprocess.run([sys.executable, script, *arguments], capture_output=True, text=True,
                          check=False)


def ran_as_wanted(run, found, wanted, name):
    """Says whether `run` ended well with `found`, what the test read of its output, as `wanted`."""
    if run.returncode != 0 or found != wanted:
        print(f"FAIL status {run.returncode}, found {found}, wanted {wanted}\n{run.stderr}")
        return False
    print(f"ok   {name}")
    return True


def check_case(script, root, name, status, wanted):
    """Runs the check `script` on `root` and says whether it printed `wanted` with `status`."""
    run = run_script(script, root)
    found = run.stdout.splitlines()
    if run.returncode != status or found != wanted:
        print(f"FAIL {name}: status {run.returncode}, wanted {status}")
        print("  found:\n    " + "\n    ".join(found) + "\n  wanted:\n    " +
              "\n    ".join(wanted) + "\n" + run.stderr)
        return False
    print(f"ok   {name}")
    return True
