/*
 * Loads the index, sequence bank and instrument bank of the sequenced music as one unit, and works
 * out how long each sequence's loop lasts. A missing file or an exception while parsing gives an
 * empty result, not a partly filled one. Entries can then be looked up by name, and a file in
 * "music/" can be matched to a sequence through the index.
 */
#include "audio/disc_tunes.h"

#include <algorithm>
#include <utility>

#include "audio/music/music_file.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/vfs.h"

namespace trov {
namespace {

double loop_seconds(const sound::SeqBank& bank, std::size_t sequence) {
    const sound::SequenceSummary summary = sound::summarize_sequence(bank, sequence);
    // A negative loop start counts as 0: a length of 960 ticks gives 960 for a start of -1, and
    // 720 for a start of 240.
    const std::int64_t ticks = summary.length - std::max<std::int64_t>(summary.loop_start, 0);
    return bank.sequences[sequence].seconds(static_cast<double>(ticks));
}

}  // namespace

DiscTunes DiscTunes::load(const Vfs& vfs) {
    try {
        const std::optional<Bytes> index = vfs.read(sound::kMusicIndexPath);
        const std::optional<Bytes> sequences = vfs.read(sound::kSequenceBankPath);
        const std::optional<Bytes> instruments = vfs.read(sound::kMusicInstrumentsPath);
        if (!index || !sequences || !instruments) {
            log_message(LogLevel::error, "Sequenced music not found (music/music.inf, .seq, .ins)");
            return {};
        }
        DiscTunes tunes;
        tunes.index = sound::parse_music_index(*index);
        tunes.sequences = std::make_shared<sound::SeqBank>(sound::SeqBank::parse(*sequences));
        // Kept in step with the bank, so one sequence number serves both lists.
        for (std::size_t i = 0; i < tunes.sequences->sequences.size(); ++i) {
            tunes.seconds.push_back(loop_seconds(*tunes.sequences, i));
        }
        tunes.instruments = std::make_shared<sound::InstBank>(sound::InstBank::parse(*instruments));
        return tunes;
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Cannot load sequenced music: %s", error.what());
        return {};
    }
}

const sound::MusicEntry* DiscTunes::find(std::string_view name) const {
    // The match is exact, and the pointer leads into `index`, so it lasts only while that vector
    // is unchanged.
    const auto found = std::ranges::find(index, name, &sound::MusicEntry::name);
    return found == index.end() ? nullptr : &*found;
}

std::string DiscTunes::replacement_file(const Vfs& vfs, int sequence) const {
    for (const std::string& file : vfs.list_dir("music/")) {
        const std::string_view stem = path_stem(file);
        // Several entries may share a sequence, and the name or title of any of them will do,
        // whatever its case.
        const auto named_so = [&](const sound::MusicEntry& entry) {
            return std::cmp_equal(entry.sequence, sequence) && !stem.empty() &&
                   (equals_ignore_case(entry.title, stem) || equals_ignore_case(entry.name, stem));
        };
        if (music_file_type(file) != MusicFileType::none && std::ranges::any_of(index, named_so)) {
            return "music/" + file;
        }
    }
    return {};
}

}  // namespace trov
