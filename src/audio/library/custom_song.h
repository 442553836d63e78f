#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trov::race {

/// Whose songs play in races: the disc's, the player's, or both.
enum class MusicSource : std::uint8_t { original, custom, both };

/// The empty text, a setting never made, is `custom`.
MusicSource parse_music_source(std::string_view text);
std::string_view music_source_name(MusicSource source);

/// One song of the player's music folder.
struct CustomSong {
    std::uint64_t id = 0;
    std::string path{};
    /// From the music folder.
    std::string rel_path{};
    std::string title{};
    std::string artist{};
    /// With a `peak` of 0, the measurement had no result.
    bool measured = false;
    float lufs = 0;
    float peak = 0;

    bool operator==(const CustomSong&) const = default;
};

/// Letter case does not matter.
std::uint64_t custom_song_id(std::string_view text, std::uint64_t size);
std::string song_label(const std::string& title, const std::string& artist);
/// The text in the characters of the game's menu font.
std::string menu_ascii(std::string_view utf8_text);

}  // namespace trov::race
