#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "data/tables/table_id.h"
#include "game/state/game_state.h"

namespace trov::data {
class CarDatabase;
}

// The console's 768-byte ranking: twelve rows of a value, a holder's name, a car id, a stamp and
// a code. Time rankings hold milliseconds (359999999 is an empty row); speed rankings hold units
// of 0.00001 m/s, and a zero ends them.

namespace trov::game::ps2save {

inline constexpr std::size_t kRankingSize = 768;
inline constexpr std::size_t kRankingRows = 12;
inline constexpr std::uint32_t kNoTime = 359999999;

/// The label of a car or part id: empty for 0 or an id the database has no name for. Walks the
/// table's records up to the id, so a damaged table is noticed.
std::string label_of(const data::CarDatabase& database, data::TableId table, std::uint64_t id);

/// Rows in seconds (times) or km/h (speeds); `day` is not held and reads 0.
std::vector<RankEntry> read_ranking(ByteSpan bytes, std::size_t at, bool speed,
                                    const data::CarDatabase& database);

/// Writes into a zeroed buffer; missing rows of a time ranking are written empty, those of a
/// speed ranking stay zero. Rows past twelve are dropped.
void write_ranking(Bytes& bytes, std::size_t at, const std::vector<RankEntry>* rows, bool speed);

/// Seconds to the console's milliseconds, halves away from zero.
std::uint32_t milliseconds_of(double seconds);

}  // namespace trov::game::ps2save
