/*
 * Renders a fixed 14-second rev sequence of one engine to a WAV file, to hear and measure the
 * engine sound outside the game. The sound comes either from the disc's banks or from generated
 * motor banks, and both fill the same EngineSound. Each tick then takes its revs from the clock,
 * updates the voices, mixes one tick of audio and adds a log line, so audio and log stay in step.
 */
#include <algorithm>
#include <cstdio>

#include "audio/mixer/sequence_render.h"
#include "audio/motor/engine_sound.h"
#include "audio/motor/motor_sound.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "tool/command.h"
#include "tool/sound/wav_files.h"

namespace trov::tool {
namespace {

constexpr int kTickRate = 60;
constexpr double kSeconds = 14;

struct Revs {
    float rpm;
    float throttle;
};

/// Idles, blips the throttle, climbs to the top and falls back.
Revs revs_at(double time, const sound::EngineBank& bank) {
    // The bank must have layers, as the range comes from the first and the last. With base speeds
    // of 1000 and 7500, idle is 1000, top 8000 and span 7000; the blip peaks at 1000 + 7000 * 0.4
    // = 3800 at 3 s, and the fall from 10 s is back at idle at 14 s.
    const float idle = std::max<float>(bank.layers.front().base_rpm, 800);
    const float top = bank.layers.back().base_rpm + 500.0f;
    const float span = top - idle;
    const auto t = static_cast<float>(time);
    if (time < 2) {
        return {idle, 0};
    }
    if (time < 3) {
        return {idle + span * (t - 2) * 0.4f, 1};
    }
    if (time < 4) {
        return {idle + span * (4 - t) * 0.4f, 0};
    }
    return time < 10 ? Revs{idle + span * (t - 4) / 6, 1} : Revs{top - span * (t - 10) * 0.25f, 0};
}

bool load_source(Disc& disc, const Args& args, EngineSound& sound) {
    // "ev" alone keeps the default whine order, while "ev:8.5" reads 8.5 from behind the colon.
    // The variant word is not used for these banks.
    if (args[0].starts_with("ev")) {
        MotorSoundParams params;
        if (args[0].size() > 3) {
            params.whine_order = static_cast<float>(leading_double(args[0].substr(3)));
        }
        const MotorBanks banks = make_motor_banks(params);
        sound.set_banks(banks.engine, banks.exhaust);
        return true;
    }
    std::string error;
    if (!sound.load(Vfs(&disc.volume()), leading_int(args[0]), leading_int(args[1]), &error)) {
        std::fprintf(stderr, "%s\n", shown(error).c_str());
        return false;
    }
    return true;
}

// One line has 13 fields: time, rpm, throttle and two levels, then two layers and their two gains
// for the engine, and the same four for the exhaust.
std::string log_line(double time, Revs revs, const EngineSound& sound) {
    std::string line = strprintf("%.4f %.0f %.2f %d %d", time, revs.rpm, revs.throttle,
                                 sound.levels[0], sound.levels[1]);
    for (const EngineUnit::BankState& state : {sound.engine.state(), sound.exhaust.state()}) {
        line += strprintf(" %d %d %.3f %.3f", state.layer[0], state.layer[1], state.gain[0],
                          state.gain[1]);
    }
    return line + "\n";
}

int render_engine(Disc& disc, const Args& args) {
    EngineSound sound;
    if (!load_source(disc, args, sound)) {
        return 1;
    }
    if (args.size() > 3) {
        // Clamped so that the cast cannot give a value outside the views 0 to 4.
        sound.view = static_cast<EngineSound::View>(std::clamp(leading_int(args[3]), 0, 4));
    }
    // A bank without layers does not parse, so there is always a range to rev through.
    const sound::EngineBank& bank = *(sound.engine.bank() ? sound.engine : sound.exhaust).bank();

    VoiceMixer mixer;
    Samples samples;
    std::string log;
    // The clock adds up ticks as a game loop would, so the rev steps fall where they fall there.
    for (double time = 0; time < kSeconds; time += 1.0 / kTickRate) {
        const Revs revs = revs_at(time, bank);
        // The voices are updated before the mix, so each stretch of audio already has the revs
        // logged for it.
        sound.update(mixer, revs.rpm, revs.throttle, 1.0 / kTickRate);
        append_mix(mixer, samples, VoiceMixer::kRate / kTickRate);
        log += log_line(time, revs, sound);
    }
    // The WAV is saved even if the log could not be, since save_mix stands first in the condition
    // below; either failure gives exit code 1.
    const bool logged = args.size() < 5 || save(args[4], log);
    return save_mix(args[2], samples) && logged ? 0 : 1;
}

const Registration kCommands({
    {"engine-wav", "<sound-id|ev[:order]> <variant 0-7> <out.wav> [view 0-4] [log.txt]",
     "render an engine rev sequence through the voice mixer", 3, render_engine,
     FileWords::writes({2, 4})},
});

}  // namespace
}  // namespace trov::tool
