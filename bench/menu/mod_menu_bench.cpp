// The career's menus are patched for mods each time they open, and each scene as it first shows:
// with many mod wheels that must stay well below a frame's worth of stutter.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>

#include "core/log/log.h"
#include "data/database/mod_loaders.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/flow/menu_set.h"
#include "menu/mods/mod_menu_patches.h"
#include "mods/loading/file_loaders.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

// Times the menu patches alone, on menus that are parsed afresh for each pass. The setup installs
// the mod loaders and patches, writes the mods to a temporary folder and scans them into the file
// system, then reads the flow file and its scene files into memory. Each pass rebuilds the flow
// and scenes with the clock stopped, then patches the flow first and each scene after it.
constexpr int kWheels = 50;

/// The sample mod, and a mod of many wheels: half of the disc's brand, half of five new ones.
void write_mods(const test::TempDir& folder) {
    std::filesystem::copy(test::sample_disc_path("mods"), folder.path(),
                          std::filesystem::copy_options::recursive);
    folder.write("many_wheels/mod.ini", "[mod]\nname = Many wheels\nversion = 1\n");
    for (int i = 0; i < kWheels; ++i) {
        // Odd numbers give 25 wheels to the disc's brand. The 25 even ones spread over five new
        // brands, five each: 0, 2, 4, 6 and 8 give brands 0, 2, 4, 1 and 3.
        const std::string brand = i % 2 ? "Trovale" : "Brand " + std::to_string(i % 5);
        folder.write("many_wheels/wheels/w" + std::to_string(i) + ".ini",
                     "[wheel]\nbrand = " + brand + "\nmodel = disc:classic5\n");
    }
}

void BM_CareerModMenuPatches(benchmark::State& state) {
    // Keeps messages below warning level out of the run; the level is set to info again at the
    // end.
    log_set_level(LogLevel::warning);
    data::install_mod_loaders(mods::file_loaders());
    game::install_mod_menu_patches();
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs(&disc->volume());
    const test::TempDir folder;
    write_mods(folder);
    vfs.scan_mods(folder.path(), nullptr);
    const ReadFn reader = vfs.reader();
    const Bytes flow_file = *reader("menu/zv_mode.mbl");
    const menu::flow::MenuPatches& patches = menu::flow::menu_patches();
    const menu::MblFile parsed = menu::MblFile::parse(flow_file);
    // A set, so that pages sharing a scene number load that scene once.
    std::set<int> numbers;
    for (const menu::MblPage& page : parsed.pages) {
        numbers.insert(menu::flow::MenuSet::page_pmb(parsed, page.name));
    }
    std::map<int, Bytes> scene_files;
    for (const int number : numbers) {
        const std::string path = menu::flow::MenuSet::pmb_path("US", "zv_mode", number);
        // A number with no file is left out, so the timed loop meets only scenes that were read.
        if (const std::optional<Bytes> bytes = reader(path)) {
            scene_files[number] = *bytes;
        }
    }
    for (auto _ : state) {
        // The patches change the flow and scenes in place, so each pass needs unpatched ones, and
        // parsing them must not count.
        state.PauseTiming();
        menu::MblFile flow = menu::MblFile::parse(flow_file);
        std::vector<menu::MenuScene> scenes;
        for (const auto& [number, bytes] : scene_files) {
            scenes.push_back(menu::MenuScene::load(bytes, "zv_mode"));
        }
        state.ResumeTiming();
        patches.mbl("zv_mode", reader, flow);
        // The scenes were pushed in the map's order, so stepping this iterator along with the same
        // map pairs each scene with its number.
        auto scene = scenes.begin();
        for (const auto& [number, bytes] : scene_files) {
            patches.scene("zv_mode", number, reader, *scene++);
        }
        benchmark::DoNotOptimize(flow.pages.size());
    }
    log_set_level(LogLevel::info);
}

BENCHMARK(BM_CareerModMenuPatches)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
