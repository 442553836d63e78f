#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

// The console game's 2184-byte options block. The system keeps an imported block as it is and
// writes a new career's defaults; of its contents it knows only the race music list and the two
// replay pad values.

namespace trov::game {

inline constexpr std::size_t kConsoleOptionsSize = 2184;

/// The two floats of the block that the replays' pad reads.
struct Ps2ReplayPad {
    float first_value = 0.1f;
    float second_value = 0.0f;
};

Ps2ReplayPad ps2_replay_pad(ByteSpan options);
/// Grows a shorter block to its whole size first.
void set_ps2_replay_pad(Bytes& options, const Ps2ReplayPad& pad);

}  // namespace trov::game

namespace trov::game::ps2save {

/// A new career's block, with a music list over the disc's songs (by name, at most 64 used).
Bytes default_ps2_options(const std::vector<std::string>& songs);

/// Writes the race music list of the songs, shuffled from `seed`, into the block.
void put_new_music_list(Bytes& options, const std::vector<std::string>& songs, std::uint16_t seed);

}  // namespace trov::game::ps2save
