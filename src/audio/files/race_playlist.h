#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trov::race {

constexpr std::size_t kDiscPlaylistCapacity = 64;

/// The songs that races draw from, with a place in the cycle that is remembered between races. What
/// an id means is the owner's business.
struct RacePlaylist {
    struct Song {
        std::uint64_t id = 0;
        bool enabled = true;
        /// In this cycle. A disabled song always counts as played.
        bool played = false;
        /// Its place in the cycle.
        std::int16_t order = 0;

        bool operator==(const Song&) const = default;
    };
    using Ids = std::span<const std::uint64_t>;

    /// In the player's order.
    std::vector<Song> songs{};
    std::uint16_t position = 0;
    bool shuffle = true;
    /// No song is enabled.
    bool exhausted = true;
    /// Of the next shuffle.
    std::uint16_t seed = 0;
    std::size_t capacity = kDiscPlaylistCapacity;

    static RacePlaylist with_songs(Ids ids, std::uint16_t seed, std::size_t capacity);
    /// The stored list brought up to date, or a new one when there is none that is valid.
    static RacePlaylist stored_or_new(const std::optional<std::string>& text, Ids ids,
                                      std::size_t capacity);
    static std::optional<RacePlaylist> from_text(std::string_view text, std::size_t capacity);
    /// The text holds five numbers and, for each song, its id and three small numbers, which take
    /// less than 64 bytes however they are spaced out: no playlist of `capacity` is longer.
    static std::uint64_t largest_text(std::size_t capacity) { return 64 * (capacity + 1); }
    std::string to_text() const;
    /// The same, written over `text` in the room it has.
    void write_text(std::string& text) const;

    /// Drops songs that are gone and adds new ones. True when the list changed.
    bool sync(Ids ids);
    /// Starts a new cycle.
    void rebuild();
    void set_shuffle(bool on);
    void commit(std::span<const Song> edited, bool shuffled);

    /// An index into `songs`.
    std::optional<std::size_t> next();
    std::optional<std::size_t> peek() const;
    /// The songs still to come in this cycle.
    std::size_t remaining() const;
    bool has_enabled(std::uint64_t id) const;
    /// 0 when the id is not there.
    static unsigned track_index(std::uint64_t id, Ids ids);

    bool operator==(const RacePlaylist&) const = default;
};

}  // namespace trov::race
