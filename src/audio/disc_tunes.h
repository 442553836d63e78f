#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/files/banks/inst_bank.h"
#include "audio/files/banks/seq_bank.h"
#include "audio/files/music_index.h"

namespace trov {

class Vfs;

/// The disc's sequenced music.
struct DiscTunes {
    std::vector<sound::MusicEntry> index;
    /// Null when it could not be loaded.
    std::shared_ptr<const sound::SeqBank> sequences;
    std::shared_ptr<const sound::InstBank> instruments;
    /// Of one pass through each sequence's loop.
    std::vector<double> seconds;

    /// Empty, after a logged error, when a file is missing or damaged.
    static DiscTunes load(const Vfs& vfs);

    const sound::MusicEntry* find(std::string_view name) const;
    /// A music file in "music/" that has the name or title of the sequence; empty for none.
    std::string replacement_file(const Vfs& vfs, int sequence) const;
};

}  // namespace trov
