/*
 * Hands out songs in cycles and saves the state as text. A song's `order` is its place in the
 * cycle and `position` is the place due next: next() looks that place up, marks the song played
 * and moves on. rebuild() starts a cycle, dealing out places in list order or by a seeded shuffle,
 * and changes to the songs or the shuffle setting end there. Reading text restores a cycle midway,
 * without a rebuild.
 */
#include "audio/files/race_playlist.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <unordered_set>
#include <utility>

#include "core/ee/ps2.h"
#include "core/maths/random.h"
#include "core/text/strings.h"

namespace trov::race {
namespace {

using Song = RacePlaylist::Song;

// The leading 1, then position, shuffle, exhausted and seed.
constexpr std::size_t kHeaderWords = 5;

template <class T>
std::span<const T> at_most(std::span<const T> items, std::size_t count) {
    return items.first(std::min(items.size(), count));
}

template <class Int>
bool read_number(std::string_view text, Int& value, int base = 10) {
    // The number must fill the whole text: `12x`, an empty field and a value too large for `Int`
    // all fail.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool read_switch(std::string_view text, bool& value) {
    value = text == "1";
    return value || text == "0";
}

std::optional<Song> read_song(std::string_view word) {
    const std::vector<std::string_view> fields = split(word, ':');
    Song song;
    int enabled = 0;
    int played = 0;
    // `00000000000000ff:1:0:3` is song 255, enabled, not yet played, at place 3.
    if (fields.size() != 4 || !read_number(fields[0], song.id, 16) ||
        !read_number(fields[1], enabled) || !read_number(fields[2], played) ||
        !read_number(fields[3], song.order)) {
        return std::nullopt;
    }
    song.enabled = enabled != 0;
    song.played = played != 0;
    return song;
}

/// The game's own draw, so that a console save goes on in the same order. Returns the next seed.
std::uint16_t draw_order(std::vector<Song>& songs, std::uint32_t state) {
    for (Song& song : songs) {
        // -1 marks a song that has no place yet.
        song.order = -1;
    }
    for (std::size_t place = 0; place < songs.size(); ++place) {
        const float draw = ps2::mul(GameRandom::rand01(state), static_cast<float>(songs.size()));
        std::size_t index = std::min<std::size_t>(ps2::to_int(draw), songs.size() - 1);
        // A taken song passes the place on to the next free one, wrapping round: with four songs,
        // a draw of 2 while 2 and 3 are taken lands on 0. The search ends because fewer places
        // than songs have been dealt out.
        while (songs[index].order >= 0) {
            index = (index + 1) % songs.size();
        }
        songs[index].order = static_cast<std::int16_t>(place);
    }
    return static_cast<std::uint16_t>(ps2::to_int(GameRandom::rand01(state) * 32768.0f));
}

}  // namespace

RacePlaylist RacePlaylist::with_songs(Ids ids, std::uint16_t seed, std::size_t capacity) {
    RacePlaylist list{.seed = seed, .capacity = capacity};
    for (const std::uint64_t id : at_most(ids, capacity)) {
        list.songs.push_back({id});
    }
    // `exhausted` starts out true, and next() would return nothing until this clears it.
    list.rebuild();
    return list;
}

RacePlaylist RacePlaylist::stored_or_new(const std::optional<std::string>& text, Ids ids,
                                         std::size_t capacity) {
    if (std::optional<RacePlaylist> stored = from_text(text.value_or(""), capacity)) {
        // Syncing with no ids would drop all the stored songs along with their settings.
        if (!ids.empty()) {
            stored->sync(ids);
        }
        return *stored;
    }
    const auto draw = static_cast<std::uint32_t>(shared_random().rand01() * 2147483648.0f);
    return with_songs(ids, static_cast<std::uint16_t>(draw), capacity);
}

std::optional<RacePlaylist> RacePlaylist::from_text(std::string_view text, std::size_t capacity) {
    // The words are views into this copy, so it has to outlive them.
    std::string spaced(text);
    std::ranges::replace_if(spaced, is_space, ' ');
    std::vector<std::string_view> words = split(spaced, ' ');
    std::erase(words, "");

    RacePlaylist list{.capacity = capacity};
    // The first size test keeps the subtraction from wrapping and the indexing below in range.
    if (words.size() < kHeaderWords || words.size() - kHeaderWords > capacity || words[0] != "1" ||
        !read_number(words[1], list.position) || !read_switch(words[2], list.shuffle) ||
        !read_switch(words[3], list.exhausted) || !read_number(words[4], list.seed)) {
        return std::nullopt;
    }
    for (const std::string_view word : std::span(words).subspan(kHeaderWords)) {
        const std::optional<Song> song = read_song(word);
        if (!song) {
            return std::nullopt;
        }
        list.songs.push_back(*song);
    }
    return list;
}

std::string RacePlaylist::to_text() const {
    std::string text;
    write_text(text);
    return text;
}

void RacePlaylist::write_text(std::string& text) const {
    text.clear();
    append_printf(text, "1 %u %d %d %u", position, shuffle, exhausted, seed);
    for (const Song& song : songs) {
        append_printf(text, " %016" PRIx64 ":%d:%d:%d", song.id, song.enabled, song.played,
                      song.order);
    }
}

bool RacePlaylist::sync(Ids ids) {
    // Cut first, so that songs whose ids lie beyond the capacity are dropped too.
    ids = at_most(ids, capacity);
    const std::unordered_set<std::uint64_t> wanted(ids.begin(), ids.end());
    const std::size_t dropped =
        std::erase_if(songs, [&](const Song& song) { return !wanted.contains(song.id); });
    const std::size_t kept = songs.size();
    std::unordered_set<std::uint64_t> present;
    for (const Song& song : songs) {
        present.insert(song.id);
    }
    for (const std::uint64_t id : ids) {
        if (!present.contains(id)) {
            songs.push_back({id});
        }
    }
    // Without a rebuild the cycle goes on where it was. Ids that merely come in another order
    // count as no change.
    if (dropped == 0 && songs.size() == kept) {
        return false;
    }
    rebuild();
    return true;
}

void RacePlaylist::rebuild() {
    exhausted = std::ranges::none_of(songs, &Song::enabled);
    position = 0;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        songs[i].played = !songs[i].enabled;
        songs[i].order = static_cast<std::int16_t>(i);
    }
    if (shuffle) {
        // Keeping the returned seed lets the next cycle draw afresh, and a save repeat that draw.
        seed = draw_order(songs, seed);
    }
}

void RacePlaylist::set_shuffle(bool on) {
    shuffle = on;
    rebuild();
}

void RacePlaylist::commit(std::span<const Song> edited, bool shuffled) {
    edited = at_most(edited, capacity);
    // The copy is complete before `songs` is replaced, so `edited` may be a view of `songs`
    // itself.
    songs = std::vector<Song>(edited.begin(), edited.end());
    set_shuffle(shuffled);
}

std::optional<std::size_t> RacePlaylist::next() {
    if (songs.empty()) {
        rebuild();
    }
    // Enough for the rest of this cycle, a rebuild and one whole new cycle, in which an enabled
    // song must turn up.
    for (std::size_t attempt = 0; attempt < 2 * songs.size() + 3 && !exhausted; ++attempt) {
        const auto song = std::ranges::find(songs, position, &Song::order);
        // A position or an order read from text may match nothing; a new cycle deals the places
        // out again.
        if (song == songs.end()) {
            rebuild();
            continue;
        }
        // Noted before rebuild() can reset `played`. That call leaves the vector's size alone, so
        // `song` stays valid.
        const bool fresh = !std::exchange(song->played, true);
        // The new cycle begins as soon as the last place is used, so remaining() then counts the
        // new one.
        if (++position >= songs.size()) {
            rebuild();
        }
        if (fresh) {
            return song - songs.begin();
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> RacePlaylist::peek() const {
    // Works on a copy, since next() marks songs and may rebuild.
    return RacePlaylist(*this).next();
}

std::size_t RacePlaylist::remaining() const {
    const auto to_come = [](const Song& song) { return song.enabled && !song.played; };
    return exhausted ? 0 : std::ranges::count_if(songs, to_come);
}

bool RacePlaylist::has_enabled(std::uint64_t id) const {
    return std::ranges::any_of(songs, [&](const Song& s) { return s.id == id && s.enabled; });
}

unsigned RacePlaylist::track_index(std::uint64_t id, Ids ids) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? 0 : static_cast<unsigned>(found - ids.begin());
}

}  // namespace trov::race
