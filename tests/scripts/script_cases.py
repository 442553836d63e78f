"""What the checks' tests share: writing a small tree, and running a check on it against the
status and the lines it should print."""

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


def check_case(script, root, name, status, wanted):
    """Runs the check `script` on `root` and says whether it printed `wanted` with `status`."""
    run = subprocess.run([sys.executable, script, root], capture_output=True, text=True,
                         check=False)
    found = run.stdout.splitlines()
    if run.returncode != status or found != wanted:
        print(f"FAIL {name}: status {run.returncode}, wanted {status}")
        print("  found:\n    " + "\n    ".join(found) + "\n  wanted:\n    " +
              "\n    ".join(wanted) + "\n" + run.stderr)
        return False
    print(f"ok   {name}")
    return True
