/*
 * Lists the sampled sounds on the disc and turns them into WAV files. Engine and instrument banks
 * are parsed from a path given by the user, printed as a table and, if a folder is named, exported
 * sample by sample. Named effects take another way: the effect index leads to a bank and a range
 * of its regions, which are played through the voice mixer with reverb. The exports are thus raw
 * samples at their own rate, while an effect is a finished mix.
 */
#include <cstdio>

#include "audio/files/banks/engine_bank.h"
#include "audio/files/se_index.h"
#include "audio/mixer/sequence_render.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "tool/command.h"
#include "tool/sound/wav_files.h"

namespace trov::tool {
namespace {

constexpr int kExportedLoops = 2;
constexpr double kDefaultEffectSeconds = 4;

// Scales linearly: kUnitPitch gives kSampleRate, and half that pitch gives half the rate. The
// pitch becomes a double first, so the product cannot overflow 32 bits.
double rate_of(std::uint32_t pitch) {
    return static_cast<double>(pitch) * sound::kSampleRate / sound::kUnitPitch;
}

// The pitch is not applied by resampling: the decoded samples are written as they are, in mono,
// and the rate in the WAV header makes them play at the right speed. The rate is rounded to whole
// hertz.
bool export_sample(const std::string& path, ByteSpan data, std::uint32_t offset,
                   std::uint32_t pitch) {
    return save(path, video::encode_wav(saturate_round<std::uint32_t>(rate_of(pitch)), 1,
                                        sound::render_spu_loops(data, offset, kExportedLoops)));
}

int list_engine_bank(Disc& disc, const Args& args) {
    const auto bank = sound::EngineBank::parse(read_needed(disc.volume(), args[0]));
    std::printf("%zu layers, %zu bytes ADPCM, unknown 0x28/0x2C = %u/%u\n", bank.layers.size(),
                bank.data->size(), bank.header_a, bank.header_b);
    std::puts("  #  base    lo     hi   vol   pitch   rate  offset   loop   seconds");
    for (std::size_t i = 0; i < bank.layers.size(); ++i) {
        const sound::EngineLayer& layer = bank.layers[i];
        const sound::SpuSample sample = sound::decode_spu_sample(*bank.data, layer.offset);
        // The length of the looped part alone, which the last column turns into seconds at the
        // layer's own rate: 3000 samples with the loop at 200 leave 2800, or 0.127 s at 22050 Hz.
        const std::size_t loop = sample.samples.size() - sample.loop_start;
        const double rate = rate_of(layer.pitch);
        std::printf("%3zu %5u %5d %6d %5d  0x%04X %6.0f 0x%06X %6zu %7.3f\n", i, layer.base_rpm,
                    layer.low_rpm, layer.high_rpm, layer.volume, layer.pitch, rate, layer.offset,
                    loop, static_cast<double>(loop) / rate);
    }
    // Without a folder argument the condition fails at once and nothing is exported. The first
    // file that cannot be saved ends the command with 1, and those before it stay.
    for (std::size_t i = 0; args.size() > 1 && i < bank.layers.size(); ++i) {
        const sound::EngineLayer& layer = bank.layers[i];
        // Layer 3 with a base of 2500 rpm becomes "/layer03_02500rpm.wav", so the files sort in
        // layer order by name.
        const std::string path = args[1] + strprintf("/layer%02zu_%05urpm.wav", i, layer.base_rpm);
        if (!export_sample(path, *bank.data, layer.offset, layer.pitch)) {
            return 1;
        }
    }
    return 0;
}

// Decodes the sample just to learn its length and whether it loops. The pitch is shown twice, as
// the raw number and as the rate it gives.
void print_region(const sound::InstBank& bank, std::size_t index) {
    const sound::InstRegion& r = bank.regions[index];
    const sound::SpuSample sample = sound::decode_spu_sample(*bank.data, r.address);
    std::printf("%3zu 0x%06X %5d 0x%04X %3u-%-3u 0x%02X 0x%04X %6u 0x%04X 0x%04X %7zu %s\n", index,
                r.address, r.volume, r.center, r.low_key, r.high_key, r.pan, r.effect_pitch(),
                saturate_round<unsigned>(rate_of(r.effect_pitch())), r.adsr1, r.adsr2,
                sample.samples.size(), sample.loops ? "yes" : "no");
}

// The numbers printed are indexes into the bank's regions, the same as in the first column of the
// region table.
void print_program(const sound::InstProgram& program, std::size_t index) {
    std::printf("program %zu (pan %u vol %d):", index, program.pan, program.volume);
    for (const unsigned region : program.regions) {
        std::printf(" %u", region);
    }
    std::putchar('\n');
}

int list_instruments(Disc& disc, const Args& args) {
    const auto bank = sound::InstBank::parse(read_needed(disc.volume(), args[0]));
    std::printf("%zu regions, %zu programs, %zu bytes ADPCM\n", bank.regions.size(),
                bank.programs.size(), bank.data->size());
    std::puts("  #   addr    vol center keys    pan  pitch   rate  adsr1 adsr2 samples loop");
    for (std::size_t i = 0; i < bank.regions.size(); ++i) {
        print_region(bank, i);
    }
    for (std::size_t i = 0; i < bank.programs.size(); ++i) {
        print_program(bank.programs[i], i);
    }
    // Exports regions, not programs, so a region that several programs share is written once.
    for (std::size_t i = 0; args.size() > 1 && i < bank.regions.size(); ++i) {
        const sound::InstRegion& region = bank.regions[i];
        const std::string path = args[1] + strprintf("/region%03zu.wav", i);
        if (!export_sample(path, *bank.data, region.address, region.effect_pitch())) {
            return 1;
        }
    }
    return 0;
}

std::vector<sound::SoundEffect> read_effects(Disc& disc) {
    return sound::parse_se_index(read_needed(disc.volume(), sound::kSeIndexPath));
}

int list_effects(Disc& disc, const Args&) {
    for (const sound::SoundEffect& effect : read_effects(disc)) {
        // A bank number without a path gives null, printed as "?" here; render_effect treats it as
        // an error.
        const char* path = sound::se_bank_path(effect.bank);
        std::printf("%-14s bank %u (%s) regions %u..%u\n", shown(effect.name).c_str(), effect.bank,
                    path ? path : "?", effect.first, effect.last);
    }
    return 0;
}

// The name is resolved in two steps, to an effect and then to its bank's path, and each can fail
// with its own message before anything is rendered.
int render_effect(Disc& disc, const Args& args) {
    const std::vector<sound::SoundEffect> effects = read_effects(disc);
    const sound::SoundEffect* effect = sound::find_effect(effects, args[0]);
    if (!effect) {
        std::fprintf(stderr, "no effect named %s\n", args[0].c_str());
        return 1;
    }
    const char* path = sound::se_bank_path(effect->bank);
    if (!path) {
        std::fprintf(stderr, "%s: unknown bank %u\n", shown(effect->name).c_str(), effect->bank);
        return 1;
    }
    const auto bank = sound::InstBank::parse(read_needed(disc.volume(), path));
    VoiceMixer mixer;
    mixer.set_reverb(SpuReverb::kStudioC, SpuReverb::kRestingDepth, SpuReverb::kRestingDepth);
    // `last` is included, so 3 to 5 starts three voices. All are keyed on before any mixing and so
    // sound together. The second test stops at the end of the bank when the range runs past it.
    for (std::size_t i = effect->first; i <= effect->last && i < bank.regions.size(); ++i) {
        mixer.key_on(region_voice(bank.data, bank.regions[i]));
    }
    // The length is fixed in advance rather than taken from the samples, so a longer sound is cut
    // off there.
    const double seconds = args.size() > 2 ? leading_double(args[2]) : kDefaultEffectSeconds;
    Samples samples;
    append_mix(mixer, samples, saturate_cast<std::uint32_t>(seconds * VoiceMixer::kRate));
    return save_mix(args[1], samples) ? 0 : 1;
}

const Registration kCommands({
    {"engn", "<vol-path> [outdir]", "list an ENGN engine bank; export layers as WAV", 1,
     list_engine_bank, FileWords::writes({1})},
    {"ins", "<vol-path> [outdir]", "list an INST bank; export regions as WAV", 1, list_instruments,
     FileWords::writes({1})},
    {"se", "", "list named sound effects (sound/se.inf)", 0, list_effects, FileWords::none()},
    {"se-wav", "<name> <out.wav> [seconds]", "render a named sound effect", 2, render_effect,
     FileWords::writes({1})},
});

}  // namespace
}  // namespace trov::tool
