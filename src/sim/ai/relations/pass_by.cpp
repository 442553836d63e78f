#include "sim/ai/relations/pass_by.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

enum RivalLevel { kNoRival, kRivalLapAhead, kRivalLapBehind, kDefending, kAttacking, kDuel };

void count_slipstream(std::int16_t& count, F slipstream, int cap) {
    if (positive(slipstream)) {
        count += count < cap;
    } else {
        count -= count > 0;
    }
}

/// Before an attack. Only one car of a pair is the follower.
void close_in(std::uint8_t& state, std::uint8_t other, int place, int count, int patience) {
    if (other == kPassNone && place == kNoseAhead) {
        state = kPassAlongside;
    } else if (other == kPassNone && place == kJustAhead) {
        state = kPassAttacking;
    } else if (state == kPassNone && other == kPassNone && count > patience) {
        state = kPassFollowing;
    } else if (count == 0) {
        state = kPassNone;
    }
}

/// During one. A car that gets past is attacked in its turn.
void fight(std::uint8_t& state, std::uint8_t& other, int place) {
    if (place == kFarBehind || place == kJustBehind) {
        state = kPassNone;
        other = kPassAttacking;
    } else if (state == kPassAlongside) {
        state = place == kJustAhead || place == kFarAhead ? kPassAttacking : kPassAlongside;
    } else if (place == kNoseBehind || place == kNoseAhead) {
        state = kPassAlongside;
    } else if (place == kUnseen || place == kFarAhead) {
        state = kPassFollowing;
    }
}

/// A car with no count of ticks in the other's wake and nothing under way, out of its wake now and
/// not just ahead of it, keeps its count and its state as they are.
bool at_rest(std::int16_t count, F slipstream, std::uint8_t state, int place) {
    return count == 0 && state == kPassNone && !positive(slipstream) && place != kNoseAhead &&
           place != kJustAhead;
}

// Most ordered pairs of a full field are at rest, so the step looks at four columns of a row at
// once: where none has a count, a state or a slipstream's pattern, and none a place just ahead,
// every pair of them is at rest and the step would leave it as it is. Only the pair's own step
// changes its row's count and state, and the other row's state, so a run of columns tested when
// the step reaches it is what the pair-by-pair test would find there.
constexpr int kRun = 4;
static_assert(RivalStates::kRun % kRun == 0);

constexpr std::uint32_t kEachByte = 0x01010101;

template <class Word, class Value>
Word bytes_at(const Value& first) {
    Word word;
    std::memcpy(&word, &first, sizeof word);
    return word;
}

/// Whether a byte of `codes` holds `kNoseAhead` or `kJustAhead` in its low four bits: those two
/// differ only in the lowest bit, and a byte that is zero after the match is found by its borrow.
bool some_just_ahead(std::uint32_t codes) {
    const std::uint32_t unmatched = (codes & (0x0E * kEachByte)) ^ (kNoseAhead * kEachByte);
    return ((unmatched - kEachByte) & ~unmatched & (0x80 * kEachByte)) != 0;
}

/// The step's four tables.
struct PassTables {
    explicit PassTables(PassByState& passes, const Proximity& proximity)
        : count(passes.count.rows()),
          state(passes.state.rows()),
          slip(proximity.slip.rows()),
          code(proximity.code.rows()) {}

    PairRows<std::int16_t> count;
    PairRows<std::uint8_t> state;
    PairRows<const F> slip;
    PairRows<const std::uint8_t> code;
};

/// Whether the `kRun` pairs of row `i` from column `first` are all at rest. A run where some
/// pair counts or has a state is the commonest of those that are not, and is told first.
bool run_at_rest(const PassTables& tables, int i, int first) {
    if ((bytes_at<std::uint64_t>(tables.count[i][first]) |
         bytes_at<std::uint32_t>(tables.state[i][first])) != 0) {
        return false;
    }
    const std::uint64_t slips = bytes_at<std::uint64_t>(tables.slip[i][first]) |
                                bytes_at<std::uint64_t>(tables.slip[i][first + 2]);
    return slips == 0 && !some_just_ahead(bytes_at<std::uint32_t>(tables.code[i][first]));
}

void pair_step(const PassTables& tables, int i, int j, int second) {
    const int place = tables.code[i][j] & 0x0F;
    std::uint8_t& state = tables.state[i][j];
    std::int16_t& count = tables.count[i][j];
    const F slip = tables.slip[i][j];
    if (at_rest(count, slip, state, place)) {
        return;
    }
    count_slipstream(count, slip, 5 * second);
    if (state <= kPassFollowing) {
        close_in(state, tables.state[j][i], place, count, second);
    } else {
        fight(state, tables.state[j][i], place);
    }
}

/// The first `cars` cars, or as many as the smallest table holds.
int held_cars(const PassByState& passes, const Proximity& proximity, int cars) {
    const std::size_t held = std::min({passes.count.stride(), passes.state.stride(),
                                       proximity.slip.stride(), proximity.code.stride()});
    return std::min(cars, static_cast<int>(held));
}

RivalLevel pair_level(int mine, int theirs, int laps, F gap, F half_lap) {
    laps += gap > half_lap ? 1 : gap < -half_lap ? -1 : 0;
    if (laps != 0) {
        return laps > 0 ? kRivalLapAhead : kRivalLapBehind;
    }
    if (mine == kPassAlongside || theirs == kPassAlongside) {
        return kDuel;
    }
    if (mine == kPassAttacking) {
        return kAttacking;
    }
    return theirs == kPassAttacking ? kDefending : kNoRival;
}

}  // namespace

void pass_by_step(PassByState& passes, const Proximity& proximity, int cars, bool fifty_steps) {
    const int second = fifty_steps ? 50 : 60;
    const int count = held_cars(passes, proximity, cars);
    const PassTables tables(passes, proximity);
    for (int i = 0; i < count; ++i) {
        for (int first = 0; first < count; first += kRun) {
            if (run_at_rest(tables, i, first)) {
                continue;
            }
            for (int j = first; j < std::min(first + kRun, count); ++j) {
                if (j != i) {
                    pair_step(tables, i, j, second);
                }
            }
        }
    }
}

int rival_level(int car, int cars, const RivalStates& rival, const GapMatrix& gaps,
                F course_length) {
    RivalLevel level = kNoRival;
    const int field = static_cast<int>(rival.stride());
    for (int other = 0; other < std::min(cars, field) && car < field; ++other) {
        const int mine = rival[car][other];
        const int theirs = rival[other][car];
        if (other != car && std::max(mine, theirs) > kPassFollowing) {
            const PairGap gap = gaps.gap(car, other);
            level = std::max(
                level, pair_level(mine, theirs, gap.laps, gap.distance, course_length * kHalf));
        }
    }
    return level;
}

int rival_level(int car, int cars, const LaterInputs& inputs) {
    if (!inputs.rival || !inputs.gaps) {
        return kNoRival;
    }
    return rival_level(car, cars, *inputs.rival, *inputs.gaps, inputs.course_length);
}

}  // namespace trov::sim::exact
