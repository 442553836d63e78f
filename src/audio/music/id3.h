#pragma once

#include <cstdint>
#include <string>

#include "audio/music/music_tags.h"

namespace trov {

constexpr std::size_t kId3v2HeaderSize = 10;
constexpr std::size_t kId3v1Size = 128;

/// The full length of the tag that the data starts with; 0 when there is none.
std::uint64_t id3v2_length(ByteSpan data);
void parse_id3v2(ByteSpan data, MusicTags& tags);
/// `tail` is the end of the file.
void parse_id3v1(ByteSpan tail, MusicTags& tags);

/// The text up to its first zero byte, taken as ISO-8859-1 unless it is well-formed UTF-8.
std::string utf8_or_latin1(ByteSpan bytes);

}  // namespace trov
