// The settings screen saves config.ini at every change, so a save must stay far below a frame even
// though it flushes the file and its folder to the disk. Measured on a configuration as large as a
// player's with all 32 custom cameras.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov {
namespace {

IniDocument player_config() {
    IniDocument config;
    for (int player = 1; player <= 2; ++player) {
        const std::string section = strprintf("player%d", player);
        for (int key = 0; key < 60; ++key) {
            config.set(section, strprintf("binding%d", key), "key.W ramp=0.12 | pad.a");
        }
    }
    for (int camera = 1; camera <= 32; ++camera) {
        const std::string section = strprintf("custom_camera%d", camera);
        for (const char* key : {"id", "name", "enabled", "mount", "x", "y", "z", "yaw", "pitch",
                                "roll", "fov", "mirror", "mirror_x", "mirror_y"}) {
            config.set(section, key, "0.116071425");
        }
    }
    return config;
}

void SaveConfig(benchmark::State& state) {
    const IniDocument config = player_config();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "trov-config-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "config.ini").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(config.save(path));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(config.serialize().size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveConfig)
    ->Iterations(1)
    ->Repetitions(100)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trov
