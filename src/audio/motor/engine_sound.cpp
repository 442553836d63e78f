/*
 * Turns a car's engine speed and throttle into the volumes of two looping units, engine and
 * exhaust. `load` finds their banks in the game's files or a host folder and hands them to
 * `set_banks`; `update` then splits elapsed time into fixed ticks, and each tick smooths the two
 * levels and passes them on with the pan, pitch factor and surround cue.
 */
#include "audio/motor/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/files/bounded_read.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "core/time/tick.h"
#include "disc/mods/mod_file_limit.h"

namespace trov {
namespace {

// Bounds the work after a long pause; `update` drops the ticks beyond it.
constexpr int kMostTicksInUpdate = 4;

// Null when no file could be read, which `load` takes as a missing bank. An exception from parsing
// passes through to `load`.
SharedEngineBank load_host_bank(const std::string& path) {
    const std::optional<Bytes> file = read_regular_host_file(path, data::kLargestModFile);
    return file ? std::make_shared<sound::EngineBank>(sound::EngineBank::parse(*file)) : nullptr;
}

// Goes half of the way on each call, in whole numbers: from 0 towards 33 it gives 16, 24, 28.
void smooth(int& level, float target) {
    level = (level + std::clamp(saturate_cast(target), -127, 127)) / 2;
}

}  // namespace

std::string EngineSound::variant_dir(int variant) {
    // Variants outside 0..7 go to the nearest end: 5 gives "turbo1", 9 gives "turbo3" and -1 gives
    // "normal0".
    return (variant > 3 ? "turbo" : "normal") + std::to_string(std::clamp(variant, 0, 7) & 3);
}

const char* EngineSound::view_name(View view) {
    constexpr const char* kNames[] = {"onboard (own car)", "onboard (other car)", "chase (own car)",
                                      "chase (other car)", "replay / TV"};
    return view <= View::replay ? kNames[static_cast<int>(view)] : "?";
}

bool EngineSound::load(const Vfs& vfs, int sound_id, int variant, std::string* error,
                       const std::string& host_dir, EngineBankCache* cache) {
    const std::string id = strprintf("%05d", sound_id);
    std::string path;
    // Sets `path` as it goes, so that the handler below can name the bank that failed. Host banks
    // bypass the cache.
    const auto bank_in = [&](const std::string& folder) {
        path = "sound/" + folder + "/" + id;
        return host_dir.empty() ? load_engine_bank(vfs, path, cache)
                                : load_host_bank(host_dir + "/" + folder + "/" + id);
    };
    std::string problem = "no engine sound " + id;
    try {
        SharedEngineBank engine_bank = bank_in("engine");
        SharedEngineBank exhaust_bank = bank_in(variant_dir(variant));
        if (engine_bank || exhaust_bank) {
            // Reached only after both reads, so an exception from the second leaves the old pair
            // in place.
            set_banks(std::move(engine_bank), std::move(exhaust_bank));
            return true;
        }
    } catch (const std::exception& failure) {
        problem = path + ": " + failure.what();
    }
    if (error) {
        *error = problem;
    }
    return false;
}

void EngineSound::set_banks(SharedEngineBank engine_bank, SharedEngineBank exhaust_bank) {
    engine.set_bank(std::move(engine_bank));
    exhaust.set_bank(std::move(exhaust_bank));
    levels = {};
    // A full tick is owed from the start, so the first update sounds the new banks at once.
    clock = kTickSeconds;
}

void EngineSound::set_position(float x, float z) {
    pan_x = pan_for_offset(x, z);
    pan_z = pan_for_offset(z, x);
}

void EngineSound::update(VoiceMixer& mixer, float rpm, float throttle, double dt,
                         float pitch_factor) {
    clock += dt;
    for (int ticks = 0; ticks < kMostTicksInUpdate && clock >= kTickSeconds; ++ticks) {
        clock -= kTickSeconds;
        tick(mixer, rpm, std::min(throttle, 1.0f), pitch_factor);
    }
    // Still more than a tick here means the limit was hit. After 0.1 s, six ticks' worth, four run
    // and the rest is dropped instead of being caught up later.
    if (clock > kTickSeconds) {
        clock = 0.0;
    }
}

void EngineSound::tick(VoiceMixer& mixer, float rpm, float throttle, float pitch_factor) {
    // The engine is quietest when it neither pulls nor brakes.
    smooth(levels[0], 0.13f * 127 * (std::abs(throttle - 0.375f) + 0.375f));
    smooth(levels[1], 0.13f * 32 * (3 * throttle + 1));
    // Both units are given this cue, so it has to be brought up to date before they run.
    cue.follow(mixer, pan_x, pan_z);

    const auto run = [&](EngineUnit& unit, int level, race::SfxChannel channel, bool on) {
        const float volume = static_cast<float>(level) / 64 * race::sfx_gain(view, channel) * gain;
        // A unit that is switched off is still updated, at zero volume, so it keeps following the
        // engine speed.
        unit.update(mixer, rpm, on ? volume : 0.0f, pan_x, pitch_factor, cue);
    };
    run(engine, levels[0], race::SfxChannel::engine, engine_on);
    run(exhaust, levels[1], race::SfxChannel::exhaust, exhaust_on);
}

void EngineSound::stop(VoiceMixer& mixer) {
    engine.stop(mixer);
    exhaust.stop(mixer);
}

}  // namespace trov
