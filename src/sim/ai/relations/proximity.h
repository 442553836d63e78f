#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "core/memo/table_loan.h"
#include "sim/car/car.h"
#include "sim/car/pair_table.h"
#include "sim/car/tick_records.h"

// Where the cars stand relative to each other, for the AI's traffic step, the slipstream and the
// special cars. Left is the negative side of a car's lateral axis.

namespace trov::sim::exact {

/// Two cars in each other's axes.
struct PairView {
    ee::F ahead, side;            ///< The second as the first sees it.
    ee::F back_ahead, back_side;  ///< The first as the second sees it.
    ee::F dist;
};

/// The low four bits of a position code: where the other car is, lengthwise.
enum Lengthwise {
    kUnseen = 0,
    kFarBehind = 1,
    kJustBehind = 2,
    kNoseBehind = 3,  ///< These two are alongside.
    kNoseAhead = 4,
    kJustAhead = 5,
    kFarAhead = 6,
};

/// Rows by the car that looks, columns by the car seen, for fields of up to the size it was made
/// for.
struct Proximity {
    Proximity() = default;
    explicit Proximity(std::size_t field) : slip(field), code(field) {}

    PairTable<ee::F, kMaxCars> slip;         ///< The slipstream taken from it.
    PairTable<std::uint8_t, kMaxCars> code;  ///< See `position_code`.
};

/// False for cars that do not see each other: too far apart, a ghost, or only one in the pits.
bool pair_view(const Car& a, const Car& b, PairView& view);

/// What one car's view of another is compared with: the distances at which the two touch, ahead,
/// behind and to either side, and their multiples that the position code's classes start at. They
/// come from the two builds alone.
struct PairShape {
    ee::F front_gap;                  ///< The looking car's front and the other's rear.
    ee::F far_ahead;                  ///< 4 times `front_gap`.
    ee::F behind;                     ///< Minus the looking car's rear and the other's front.
    ee::F far_behind;                 ///< 4 times `behind`, as -4 times the gap.
    ee::F half_width;                 ///< Half the two widths.
    ee::F far_left, left, near_left;  ///< -4, -1 and -1/2 times `half_width`.
    ee::F near_right, far_right;      ///< 1/2 and 4 times `half_width`.
};

/// `car` looking at `other`.
PairShape pair_shape(const Car& car, const Car& other);

/// For a pair within 50 m: a `Lengthwise`, with 1 (far left) to 7 (far right) in the high four
/// bits. Pairs beyond have 0.
std::uint8_t position_code(ee::F ahead, ee::F side, const PairShape& shape);
/// Marks another car within 20 m in `Driver::zone`.
void zone_cells(Car& car, ee::F ahead, ee::F side, const PairShape& shape);

/// Whether `b` is in the path of an AI-driven `a`; then the gap between their bumpers and the
/// speed at which it closes.
bool gap_closing(const Car& a, const Car& b, ee::F ahead, ee::F side, ee::F& gap, ee::F& closing);
/// Raises `Driver::contact`, the urgency of avoiding the car ahead.
void contact_intensity(Car& car, ee::F gap, ee::F closing);

/// From 0 to 1, for a follower at `ahead` and `side` in the leader's axes.
ee::F slipstream_factor(const Car& leader, ee::F ahead, ee::F side);

/// Looks at every pair of at most `kMaxCars` cars, once a tick. Throws std::length_error for more
/// cars than `result` was made for.
void proximity(std::span<Car> cars, Proximity& result);

/// The shapes of the pairs of builds met lately, which `proximity` keeps on a thread that has been
/// lent them and makes afresh on one that has not. A race owns its own, made as the race is built
/// (about 257 KB), and lends them to the thread that steps it. The owner's thread only.
class RecentPairShapes {
public:
    struct Table;

    RecentPairShapes();
    ~RecentPairShapes();
    RecentPairShapes(const RecentPairShapes&) = delete;
    RecentPairShapes& operator=(const RecentPairShapes&) = delete;

    /// Until the loan goes, this thread's `proximity` keeps its shapes here.
    [[nodiscard]] TableLoan<Table> lend();

private:
    std::unique_ptr<Table> table_;
};

}  // namespace trov::sim::exact
