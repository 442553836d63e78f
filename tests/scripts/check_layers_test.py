#!/usr/bin/env python3
"""Runs scripts/check-layers on small trees, each a layer table and a few folders, and checks what
it finds: nothing in a tree that keeps to its table, and each fault of a tree that does not."""

import os
import sys
import tempfile

from script_cases import check_case, write_files

TABLE = """# Architecture

## Layers

| Layer | Folders under `src/` | Knows nothing of |
|---|---|---|
| Top | `screens`, `race/screen` (the race; `Race` runs it) | |
| Middle | `race/*` below the screen, `menu/{flow,pages}` | the screens |
| Ground | `core/*` (`core` gathers them) | everything above |

## Threads

| Thread | Folders |
|---|---|
| `render` | `unknown` |
"""

# Every tree starts from these libraries and files, and changes or adds some.
BASE = {
    "core/CMakeLists.txt": "",
    "core/bytes/CMakeLists.txt": "",
    "core/bytes/bytes.h": "",
    "menu/flow/CMakeLists.txt": "",
    "menu/flow/flow.h": '#include "core/bytes/bytes.h"\n',
    "menu/pages/CMakeLists.txt": "",
    "menu/pages/page.h": '#include "menu/flow/flow.h"\n',
    "race/scene/CMakeLists.txt": "",
    "race/scene/scene.h": '#include <vector>\n#include "core/bytes/bytes.h"\n',
    "race/screen/CMakeLists.txt": "",
    "race/screen/race.cpp": '#include "race/scene/scene.h"\n#include "menu/pages/page.h"\n',
    # A folder without a CMakeLists.txt belongs to the library above it.
    "race/screen/parts/part.cpp": '#include "race/screen/race.h"\n',
    "race/screen/race.h": '#include "race/screen/parts/part.h"\n',
    "race/screen/parts/part.h": "",
    "screens/CMakeLists.txt": "",
    "screens/settings.cpp": '#include "race/screen/race.h"\n#include "no/such/header.h"\n',
}

CASES = [
    ("a tree that keeps to its table", {}, 0, []),
    (
        "an include up a layer",
        {"core/log/CMakeLists.txt": "", "core/log/log.cpp": '#include "menu/pages/page.h"\n'},
        1,
        ["src/core/log/log.cpp includes menu/pages/page.h: Ground (core/log) reaches up to "
         "Middle (menu/pages)"],
    ),
    (
        "an include across a row that closes a circle",
        {"menu/flow/flow.cpp": '#include "menu/pages/page.h"\n'},
        1,
        [
            "a cycle of includes between menu/flow, menu/pages:",
            "    src/menu/flow/flow.cpp includes menu/pages/page.h",
            "    src/menu/pages/page.h includes menu/flow/flow.h",
        ],
    ),
    (
        "a circle through a third library",
        {"menu/flow/flow.cpp": '#include "race/scene/scene.h"\n',
         "race/scene/scene.cpp": '#  include "menu/pages/page.h"\n'},
        1,
        [
            "a cycle of includes between menu/flow, menu/pages, race/scene:",
            "    src/menu/flow/flow.cpp includes race/scene/scene.h",
            "    src/race/scene/scene.cpp includes menu/pages/page.h",
            "    src/menu/pages/page.h includes menu/flow/flow.h",
        ],
    ),
    (
        "a knot: one shortest circle through it is shown",
        {"menu/flow/flow.cpp": '#include "menu/pages/page.h"\n#include "race/scene/scene.h"\n',
         "race/scene/scene.cpp": '#include "menu/pages/page.h"\n'},
        1,
        [
            "a cycle of includes between menu/flow, menu/pages:",
            "    src/menu/flow/flow.cpp includes menu/pages/page.h",
            "    src/menu/pages/page.h includes menu/flow/flow.h",
            "    (one circle of a knot of 3 libraries)",
        ],
    ),
    (
        "a library that no row names",
        {"video/CMakeLists.txt": "", "video/png.h": ""},
        1,
        ["src/video: in no row of the layer table"],
    ),
    (
        "a folder of the table that places no library: gone, or taken by a longer pattern",
        {},
        1,
        ["docs/architecture.md: `disc` in the Ground row places no library",
         "docs/architecture.md: `menu` in the Ground row places no library"],
        TABLE.replace("`core/*` (", "`disc`, `menu`, `core/*` ("),
    ),
    (
        "the longest pattern decides: the race screen is not below the screens",
        {"race/scene/scene.cpp": '#include "race/screen/race.h"\n'},
        1,
        ["src/race/scene/scene.cpp includes race/screen/race.h: Middle (race/scene) reaches up to "
         "Top (race/screen)",
         "a cycle of includes between race/scene, race/screen:",
         "    src/race/scene/scene.cpp includes race/screen/race.h",
         "    src/race/screen/race.cpp includes race/scene/scene.h"],
    ),
]


def make_tree(root, files, table):
    write_files(root, {"docs/architecture.md": table})
    write_files(os.path.join(root, "src"), files)


def main():
    script = sys.argv[1]
    failures = 0
    # A case may end with a layer table of its own.
    for name, changes, status, lines, *table in CASES:
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**BASE, **changes}, table[0] if table else TABLE)
            failures += not check_case(script, root, name, status, lines)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
