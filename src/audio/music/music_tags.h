#pragma once

#include <string>
#include <string_view>

#include "audio/music/music_file.h"

// Titles and artists of music files. Nothing here fails: damage ends the search, and what was found
// until then stands. Any thread may call it.

namespace trov {

/// UTF-8; empty when not found.
struct MusicTags {
    std::string title;
    std::string artist;

    /// The first source of each text wins.
    void offer_title(std::string_view text);
    void offer_artist(std::string_view text);

    bool operator==(const MusicTags&) const = default;
};

/// Reads at most a megabyte at a time, however large the file.
MusicTags read_music_tags(const std::string& path, MusicFileType type);
/// `tail` is the end of an MP3 file.
MusicTags parse_music_tags(MusicFileType type, ByteSpan head, ByteSpan tail = {});

/// What follows "NAME=" in a Vorbis comment; empty when it has another name.
std::string_view comment_value(std::string_view comment, std::string_view name);

}  // namespace trov
