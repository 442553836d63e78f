"""The test programs that judge a change to one file, for scripts/mutate.

A change to the simulation or the float unit is judged by the simulation's programs and the pinned
races, as those are the programs that play races; one to the core helpers that races read through
(`SIM_HELPERS`) by those and by its own folder's judges as below. A change anywhere else in src/
or tool/ is judged by the programs of its own folder in tests/ (the folder that mirrors it and
those below; or, where there are none, the nearest folder above that has some), by every program
that links the folder's library itself or through the library of a folder around it, and by the
end-to-end programs that run the real game or disc tool through that folder's code (`REACH`).
What links a library is read from the build's own graph of targets.
"""

import re
import subprocess
from pathlib import Path

# The simulation's test programs, the float unit's and those of the core helpers that a race calls
# or reads its disc through, with the pinned races. The float unit's own come first, as they
# settle a change of the arithmetic quickest.
SIM_PROGRAMS = [
    "test_core_ee", "test_core_maths", "test_core_memo", "test_core_bytes", "test_pinned",
    "test_sim_ai", "test_sim_ai_relations", "test_sim_bit_tables", "test_sim_build",
    "test_sim_car", "test_sim_car_physics", "test_sim_car_steps", "test_sim_collide",
    "test_sim_course", "test_sim_event", "test_sim_field", "test_sim_field_remote",
    "test_sim_field_source_online", "test_sim_program", "test_sim_race", "test_sim_race_start",
    "test_sim_record", "test_sim_record_particles", "test_sim_record_stream", "test_sim_spec",
]
# The folders whose changes alter what a race computes.
SIM_FOLDERS = ("src/sim/", "src/core/ee/", "src/core/maths/")
# The core helpers that a race calls or reads its disc through, and others call too.
SIM_HELPERS = ("src/core/memo/", "src/core/bytes/")

# The end-to-end programs that start the game or the disc tool and so reach a folder's code
# without linking it themselves: by the folder (and all below it) that they reach.
REACH = {
    "src/game/career": ["test_e2e_career_menus", "test_e2e_player_files"],
    "src/game/ps2save": ["test_e2e_memory_card", "test_tool_save"],
    "src/memcard": ["test_e2e_memory_card"],
    "src/game/folders": ["test_e2e_save_kills", "test_e2e_player_files"],
    "src/game/saves": ["test_e2e_player_files", "test_e2e_save_kills"],
    "src/menu/career": ["test_e2e_career_menus", "test_e2e_career_play"],
    "src/core/files": ["test_tool_save", "test_tool_texture", "test_e2e_save_kills",
                       "test_e2e_player_files", "test_e2e_startup", "test_e2e_settings"],
    "src/core/config": ["test_e2e_settings", "test_e2e_startup"],
    "src/core/documents": ["test_e2e_settings", "test_e2e_startup"],
    "src/net": ["test_e2e_net"],
    "src/mods": ["test_e2e_mods", "test_tool_mods"],
    "src/disc/mods": ["test_e2e_mods", "test_tool_mods"],
    "src/disc/archive": ["test_e2e_mods", "test_tool_mods"],
}

TEST_CALL = re.compile(r"\btrov_test\((.*?)\)\s*$", re.S | re.M)
NODE = re.compile(r'"(node\d+)" \[ label = "([^"]+)", shape = (\w+)')
EDGE = re.compile(r'"(node\d+)" -> "(node\d+)"')


def is_simulation(path):
    return path.startswith(SIM_FOLDERS)


def folder_target(folder):
    """The CMake target of a folder, as cmake/Targets.cmake names it."""
    name = re.sub(r"^src", "trov", folder)
    name = re.sub(r"^tests", "test", name)
    return name.replace("/", "_")


def without_comments(text):
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


class TestPrograms:
    """Every folder's test program under tests/, with whether it needs a display."""

    def __init__(self, root):
        self.folders = {}  # program -> its folder under the root, e.g. "tests/core/files"
        self.gpu = set()
        for listing in sorted((root / "tests").rglob("CMakeLists.txt")):
            text = without_comments(listing.read_text())
            call = TEST_CALL.search(text)
            if not call:
                continue
            folder = listing.parent.relative_to(root).as_posix()
            program = folder_target(folder)
            self.folders[program] = folder
            if re.search(r"\bGPU\b", call[1]):
                self.gpu.add(program)

    def __contains__(self, program):
        return program in self.folders

    def within(self, folder):
        """The programs of the folder and of those below it."""
        return sorted(p for p, f in self.folders.items() if f == folder or
                      f.startswith(folder + "/"))


class TargetGraph:
    """Which target links which, from the build's own graph."""

    def __init__(self, build):
        dot = (build / "mutate-graph" / "targets.dot").resolve()
        dot.parent.mkdir(exist_ok=True)
        subprocess.run(["cmake", f"--graphviz={dot}", "."], cwd=build, check=True,
                       capture_output=True)
        text = dot.read_text()
        names = {m[1]: m[2] for m in NODE.finditer(text)}
        self.links = {}
        for m in EDGE.finditer(text):
            self.links.setdefault(names[m[1]], set()).add(names[m[2]])

    def linking(self, library):
        """The targets that link the library themselves."""
        return {t for t, linked in self.links.items() if library in linked}


def folder_libraries(folder, graph):
    """The folder's own library and each library of a folder around it that links it, short of a
    whole layer's (src/core, src/disc), which nearly every program links."""
    libraries = [folder_target(folder)]
    parent = folder
    while "/" in parent:
        parent = parent.rsplit("/", 1)[0]
        if parent.count("/") < 2:
            break
        around = folder_target(parent)
        if any(lib in graph.links.get(around, ()) for lib in libraries):
            libraries.append(around)
    return libraries


def mirrored_programs(folder, programs):
    """The programs of the folder's mirror in tests/ and below it, else of the nearest above."""
    mirror = "tests/" + re.sub(r"^src/", "", folder)
    while mirror.count("/") >= 1:
        found = programs.within(mirror)
        if found:
            return found
        mirror = mirror.rsplit("/", 1)[0]
    return []


def reaching_programs(folder):
    found = []
    for prefix, reach in REACH.items():
        if folder == prefix or folder.startswith(prefix + "/"):
            found += reach
    return found


def judges_of(path, programs, graph):
    """The test programs that judge a change to the file, in stages that run one after the other
    while none has caught it: the folder's own programs, then the end-to-end ones, which take
    minutes where the others take seconds."""
    if is_simulation(path):
        return [list(SIM_PROGRAMS)]
    folder = str(Path(path).parent)
    chosen = set(mirrored_programs(folder, programs))
    for library in folder_libraries(folder, graph):
        chosen |= {t for t in graph.linking(library) if t in programs}
    chosen |= {p for p in reaching_programs(folder) if p in programs}
    own = sorted(p for p in chosen if not p.startswith("test_e2e_"))
    end_to_end = sorted((p for p in chosen if p.startswith("test_e2e_")),
                        key=lambda p: (p in programs.gpu, p))
    if path.startswith(SIM_HELPERS):
        own = SIM_PROGRAMS + [p for p in own if p not in SIM_PROGRAMS]
    return [stage for stage in (own, end_to_end) if stage]
