/*
 * Goes through the files under sound/ and music/ on the disc, checks the banks among them and
 * prints how many passed. Files are told apart by their first bytes: engine and instrument banks
 * are parsed and have their samples decoded, effect indexes are compared with the banks they point
 * to, and the rest are listed as others. The checkers report trouble by throwing, which the main
 * loop catches file by file, so one bad file does not end the survey.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "audio/files/banks/engine_bank.h"
#include "audio/files/banks/inst_bank.h"
#include "audio/files/se_index.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

// `passed` falls behind `seen` by one for each bank whose check threw; the exit code rests on that
// difference.
struct Tally {
    std::size_t seen = 0;
    std::size_t passed = 0;
    /// The layers or regions of the banks that passed.
    std::size_t samples = 0;

    // The order matters: the file is counted as seen before the checker runs, and as passed after
    // it. If the checker throws, `samples` and `passed` stay as they were, and the exception goes
    // on to survey_sounds.
    void check(std::size_t (*checker)(ByteSpan), ByteSpan file) {
        ++seen;
        samples += checker(file);
        ++passed;
    }
};

std::size_t check_engine_bank(ByteSpan file) {
    const auto bank = sound::EngineBank::parse(file);
    for (const sound::EngineLayer& layer : bank.layers) {
        const sound::SpuSample sample = sound::decode_spu_sample(*bank.data, layer.offset);
        // The stored length is in bytes and must match the decoded frames exactly: a sample of 10
        // frames needs a length of 10 * kAdpcmFrameBytes.
        if (!sample.loops || sample.frames * kAdpcmFrameBytes != layer.length) {
            throw FormatError("layer is not one looped sample");
        }
    }
    return bank.layers.size();
}

std::size_t check_instrument_bank(ByteSpan file) {
    const auto bank = sound::InstBank::parse(file);
    for (const sound::InstRegion& region : bank.regions) {
        // The test here is looser than for engine layers: a region need not loop, but it must
        // decode to at least one sample.
        if (sound::decode_spu_sample(*bank.data, region.address).samples.empty()) {
            throw FormatError("empty region");
        }
    }
    return bank.regions.size();
}

// Gives 0 for a bank number without a path or a file missing from the volume, so
// check_effect_index reports the effects of such a bank as unresolved. A bank that does not parse
// throws instead.
std::size_t region_count(const Volume& volume, std::uint8_t bank) {
    const char* path = sound::se_bank_path(bank);
    const Volume::Entry* entry = path ? volume.find(path) : nullptr;
    return entry ? sound::InstBank::parse(volume.read(*entry)).regions.size() : 0;
}

void check_effect_index(const Volume& volume, const char* name, ByteSpan file) {
    const std::vector<sound::SoundEffect> effects = sound::parse_se_index(file);
    std::map<std::uint8_t, std::size_t> regions;
    std::string unresolved;
    for (const sound::SoundEffect& effect : effects) {
        // Remembers the count, so a bank is read and parsed once per index, however many effects
        // use it.
        if (!regions.contains(effect.bank)) {
            regions[effect.bank] = region_count(volume, effect.bank);
        }
        // `last` is an index, not a count: with 20 regions, 19 resolves and 20 does not.
        // Unresolved effects are printed but do not change the exit code.
        if (effect.last >= regions[effect.bank]) {
            unresolved += " " + effect.name;
        }
    }
    std::printf("%s: %zu effects\n", name, effects.size());
    if (!unresolved.empty()) {
        std::printf("  unresolved:%s\n", unresolved.c_str());
    }
}

struct Survey {
    Tally engines;
    Tally instruments;
    std::size_t others = 0;

    // Goes by the magic and not by the path, so a bank under an unexpected name is still checked.
    void add(const Volume& volume, const Volume::Entry& entry) {
        const Bytes file = volume.read(entry);
        if (has_magic(file, "ENGN")) {
            engines.check(check_engine_bank, file);
        } else if (has_magic(file, "INST")) {
            instruments.check(check_instrument_bank, file);
        } else if (has_magic(file, "ZVSE")) {
            check_effect_index(volume, entry.path.c_str(), file);
        } else {
            ++others;
            std::printf("%s: not a bank (%s)\n", entry.path.c_str(),
                        std::string(as_text(file).substr(0, 4)).c_str());
        }
    }
};

/// Fails when a bank does not parse or a file cannot be read.
int survey_sounds(Disc& disc, const Args&) {
    Survey survey;
    std::size_t unread = 0;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        try {
            if (entry.path.starts_with("sound/") || entry.path.starts_with("music/")) {
                survey.add(disc.volume(), entry);
            }
        } catch (const std::exception& error) {
            std::printf("%s: FAILED %s\n", entry.path.c_str(), shown(error.what()).c_str());
            // Counts a bank that failed its check as well as a file that could not be read, as
            // both arrive here as exceptions.
            ++unread;
        }
    }
    // Binds the fields of Survey by position, so a field added or moved there must be matched
    // here.
    const auto& [engines, instruments, others] = survey;
    std::printf(
        "ENGN %zu/%zu banks (%zu layers), INST %zu/%zu banks (%zu regions), %zu other files\n",
        engines.passed, engines.seen, engines.samples, instruments.passed, instruments.seen,
        instruments.samples, others);
    const bool passed = engines.passed == engines.seen && instruments.passed == instruments.seen;
    return passed && unread == 0 ? 0 : 1;
}

const Registration kCommands({
    {"sound-survey", "", "parse every sound bank and report coverage", 0, survey_sounds,
     FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
