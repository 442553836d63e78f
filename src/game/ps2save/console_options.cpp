/*
 * Builds a new career's options block from values stored at fixed byte offsets, and reads or
 * replaces the two replay pad floats of an existing block. default_ps2_options starts from a
 * zeroed block of full size, stores its words and floats, and ends with put_new_music_list, which
 * needs a block of that size. The pad functions also take a shorter block: reading falls back to
 * defaults, writing grows it.
 */
#include "game/ps2save/console_options.h"

#include <array>

#include "audio/files/race_playlist.h"
#include "core/maths/random.h"
#include "disc/db/id_hash.h"
#include "game/ps2save/fields.h"

namespace trov::game {
namespace {

constexpr std::size_t kPadFirstAt = 276;
constexpr std::size_t kPadSecondAt = 280;

}  // namespace

Ps2ReplayPad ps2_replay_pad(ByteSpan options) {
    // A block even one byte short gives the struct's defaults, 0.1 and 0, so an empty block reads
    // like a new career's.
    if (options.size() < kConsoleOptionsSize) {
        return {};
    }
    return {ps2save::rdf(options, kPadFirstAt), ps2save::rdf(options, kPadSecondAt)};
}

void set_ps2_replay_pad(Bytes& options, const Ps2ReplayPad& pad) {
    // The stores below need the bytes up to 284. Growing keeps what the block held and adds
    // zeroes.
    if (options.size() < kConsoleOptionsSize) {
        options.resize(kConsoleOptionsSize, 0);
    }
    ps2save::wrf(options, kPadFirstAt, pad.first_value);
    ps2save::wrf(options, kPadSecondAt, pad.second_value);
}

}  // namespace trov::game

namespace trov::game::ps2save {
namespace {

constexpr std::array<std::uint32_t, 24> kFirstWords = {0, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2,
                                                       0, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1};
constexpr std::size_t kWord96At = 96;
constexpr std::size_t kWord216At = 216;
constexpr std::size_t kWord220At = 220;
constexpr float kPadFirst = 0.1f;

// The race music list.
constexpr std::size_t kMusicAt = 552;
// 64 rows of 16 bytes end at 568 + 1024 = 1592, just before the option table at 1596.
constexpr std::size_t kSongRowsAt = 568;
constexpr std::size_t kSongRowSize = 16;
constexpr std::size_t kMaxSongs = race::kDiscPlaylistCapacity;

// The console's own option table, of which the first ten words are known.
constexpr std::size_t kOptionTableAt = 1596;
constexpr std::array<std::uint32_t, 10> kOptionTable = {12, 14, 13, 11, 16, 18, 17, 15, 19, 0};

// Four blocks of sizes.
constexpr std::size_t kSizesAt = 2000;
constexpr std::size_t kSizesStep = 32;

std::uint16_t music_seed() {
    // The state is local and starts at a fixed value, so the draw does not advance a generator
    // used elsewhere.
    std::uint32_t state = 0x87654321;
    const float draw = GameRandom::rand01(state);
    const auto seed = static_cast<std::int32_t>(draw * 2147483648.0f);
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(seed) & 0xFFFF);
}

}  // namespace

void put_new_music_list(Bytes& options, const std::vector<std::string>& songs, std::uint16_t seed) {
    std::vector<std::uint64_t> ids;
    // Songs past the capacity are left out before the list is made, so they take no part in the
    // shuffle.
    for (std::size_t i = 0; i < songs.size() && i < kMaxSongs; ++i) {
        ids.push_back(db::id_hash(songs[i]));
    }
    const race::RacePlaylist list = race::RacePlaylist::with_songs(ids, seed, kMaxSongs);
    wr32(options, kMusicAt, static_cast<std::uint32_t>(list.songs.size()));
    wr16(options, kMusicAt + 4, list.position);
    options[kMusicAt + 6] = list.shuffle ? 1 : 0;
    options[kMusicAt + 7] = list.exhausted ? 1 : 0;
    wr16(options, kMusicAt + 8, list.seed);
    for (std::size_t k = 0; k < kMaxSongs; ++k) {
        const std::size_t at = kSongRowsAt + kSongRowSize * k;
        if (k < list.songs.size()) {
            const race::RacePlaylist::Song& song = list.songs[k];
            wr64(options, at, song.id);
            options[at + 8] = song.played ? 1 : 0;
            wr16(options, at + 10, static_cast<std::uint16_t>(song.order));
        }
        // Set in unused rows too; a row past the end of the list gets this byte and nothing else.
        options[at + 9] = 1;
    }
}

Bytes default_ps2_options(const std::vector<std::string>& songs) {
    Bytes options(kConsoleOptionsSize, 0);
    for (std::size_t i = 0; i < kFirstWords.size(); ++i) {
        wr32(options, 4 * i, kFirstWords[i]);
    }
    wr32(options, kWord96At, 1);
    wr32(options, kWord216At, 2);
    wr32(options, kWord220At, 2);
    wrf(options, kPadFirstAt, kPadFirst);
    wrf(options, kPadSecondAt, 0.0f);
    for (std::size_t i = 0; i < kOptionTable.size(); ++i) {
        wr32(options, kOptionTableAt + 4 * i, kOptionTable[i]);
    }
    // The blocks start at 2000, 2032, 2064 and 2096; the words not stored here stay zero.
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = kSizesAt + kSizesStep * k;
        wr32(options, at, 1024);
        wr32(options, at + 4, 512);
        wr32(options, at + 12, 256);
        wr32(options, at + 20, 256);
    }
    put_new_music_list(options, songs, music_seed());
    return options;
}

}  // namespace trov::game::ps2save
