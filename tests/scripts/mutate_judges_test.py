#!/usr/bin/env python3
"""Chooses the judges of changes in a small tree of test folders and a graph of targets made up
here: a folder's own programs, those of the nearest folder above that has any, those that link its
library or one around it short of a whole layer's, and the end-to-end ones last, on their own."""

import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, sys.argv.pop(1))
import mutate_judges  # noqa: E402

FOLDERS = {
    "tests/game/career": "trov_test(SOURCES a.cpp DEPS trov_game_career DISC)",
    "tests/game/career/events": "trov_test(SOURCES b.cpp DEPS trov_game_career)",
    "tests/core/files": "# draws nothing on the GPU\ntrov_test(SOURCES c.cpp DEPS trov_core_files)",
    "tests/memcard": "trov_test(SOURCES d.cpp DEPS trov_memcard)",
    "tests/tool/save": "trov_test(SOURCES e.cpp DEPS tool PROGRAMS zv3tool)",
    "tests/e2e/career_play": "trov_test(SOURCES f.cpp DEPS trov_game_career GPU DISC)",
    "tests/e2e/save_kills": "trov_test(SOURCES g.cpp DEPS trov_game_career DISC)",
    "tests/e2e/startup": "trov_test(SOURCES h.cpp DISC PROGRAMS trov)",
    "tests/support": "trov_library(SOURCES s.cpp)",
}

LINKS = {
    "trov_game_career": {"trov_game_career_cars", "trov_core"},
    "trov_core": {"trov_core_files"},
    "test_game_career": {"trov_game_career"},
    "test_e2e_career_play": {"trov_game_career"},
    "test_e2e_save_kills": {"trov_game_career"},
    "test_core_files": {"trov_core_files"},
    "test_memcard": {"trov_memcard", "trov_core"},
    "test_tool_save": {"trov_memcard"},
}


class Graph:
    def __init__(self, links):
        self.links = links

    def linking(self, library):
        return {t for t, linked in self.links.items() if library in linked}


class Judges(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory()
        root = Path(cls.temporary.name)
        for folder, text in FOLDERS.items():
            os.makedirs(root / folder)
            (root / folder / "CMakeLists.txt").write_text(text + "\n")
        cls.programs = mutate_judges.TestPrograms(root)
        cls.graph = Graph(LINKS)

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    def judges(self, path):
        return mutate_judges.judges_of(path, self.programs, self.graph)

    def test_only_a_folders_test_program_is_one_and_gpu_is_read_outside_comments(self):
        self.assertNotIn("test_support", self.programs)
        self.assertEqual(self.programs.gpu, {"test_e2e_career_play"})

    def test_a_folder_without_programs_takes_the_nearest_above_and_the_linkers_of_its_library(self):
        self.assertEqual(self.judges("src/game/career/cars/garage.cpp"), [
            ["test_game_career", "test_game_career_events"],
            ["test_e2e_save_kills", "test_e2e_career_play"],
        ])

    def test_a_whole_layers_library_brings_no_judges(self):
        # trov_core links the folder, but nearly every program links trov_core.
        self.assertEqual(self.judges("src/core/files/durable_write.cpp"), [
            ["test_core_files", "test_tool_save"],
            ["test_e2e_save_kills", "test_e2e_startup"],
        ])

    def test_the_programs_that_reach_a_folder_judge_it_too(self):
        self.assertEqual(self.judges("src/memcard/psu.cpp"), [["test_memcard", "test_tool_save"]])

    def test_the_simulation_is_judged_by_its_own_programs_and_its_helpers_by_those_too(self):
        self.assertEqual(self.judges("src/sim/car/tyre/grip.cpp"),
                         [mutate_judges.SIM_PROGRAMS])
        helper = self.judges("src/core/bytes/byte_reader.h")
        self.assertEqual(helper[0][:len(mutate_judges.SIM_PROGRAMS)], mutate_judges.SIM_PROGRAMS)

    def test_a_tool_folder_is_judged_by_its_mirror(self):
        self.assertEqual(self.judges("tool/save/cmd_save.cpp"), [["test_tool_save"]])


if __name__ == "__main__":
    unittest.main()
