#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/ai/relations/proximity.h"
#include "sim/ai/relations/reach.h"

// A large field's pairs, a row at a time: most of its pairs lie far apart, and the host's squares
// of their distances, made in one loop over a row's later cars, find those that the proximity
// leaves bare, with no code and no slipstream either way, so that only the others are looked at.

namespace trov::sim::exact {

/// A set of the field's cars, car `k` as bit `k`.
using CarSet = std::uint32_t;
static_assert(kMaxCars <= 32 && kMaxCars % 2 == 0);

/// What the row pass reads of the field, made once a tick (`set` for each car, then `pad`): the
/// cars' places as columns of coordinates, and the squares of the distances beyond which a pair
/// with each car is bare, one for a row's car that draws no wake and one for one that draws one.
struct FieldRows {
    using Column = std::array<double, kMaxCars>;
    Column x, y, z;
    Column quiet_beyond, loud_beyond;
    CarSet plain = 0;  ///< The cars whose place is plain (`CarPlace::plain`).
    CarSet quiet = 0;  ///< The cars that draw no wake.

    void set(std::size_t k, const CarPlace& place, bool draws_a_wake) {
        x[k] = place.x;
        y[k] = place.y;
        z[k] = place.z;
        plain |= CarSet{place.plain} << k;
        quiet |= CarSet{!draws_a_wake} << k;
        quiet_beyond[k] = draws_a_wake ? kBeyondSightSq : kBeyondCodesSq;
        loud_beyond[k] = kBeyondSightSq;
    }

    /// The columns are read two at a time: an odd field's last pair of columns is given a second
    /// column, which no row takes.
    void pad(std::size_t count) {
        if (count % 2 != 0) {
            x[count] = y[count] = z[count] = quiet_beyond[count] = loud_beyond[count] = 0;
        }
    }
};

/// The cars from `i + 1` to `count` (exclusive).
inline CarSet later_cars(std::size_t i, std::size_t count) {
    const CarSet field = count >= 32 ? ~CarSet{0} : (CarSet{1} << count) - 1;
    // Up to and with car `i`; for the last of 32 cars the shift wraps to 0, and the set is all.
    const CarSet earlier = (CarSet{2} << i) - 1;
    return field & ~earlier;
}

namespace rows {

/// Two columns of a row at once, in the host's doubles.
using Pair = double __attribute__((vector_size(16)));
using Bits = std::int64_t __attribute__((vector_size(16)));

inline Pair pair_at(const FieldRows::Column& column, std::size_t k) {
    Pair pair;
    std::memcpy(&pair, &column[k], sizeof pair);
    return pair;
}

}  // namespace rows

/// Those of `later_cars(i, count)` whose pair with car `i` the host leaves bare: both places
/// plain, and the host's square of the distance beyond sight, or beyond the position codes' range
/// with neither car drawing a wake. Such a pair is what a pair beyond sight is, whatever its
/// heights, its pits and its sight: no code and +0 slipstream both ways (`plain_reach`, whose
/// squares these are, in its order of operations). Two columns at a time, from the even column at
/// or before `i + 1`; the earlier columns, and those from `count` on, are dropped.
inline CarSet bare_later(const FieldRows& field, std::size_t i, std::size_t count) {
    const CarSet self = CarSet{1} << i;
    if ((field.plain & self) == 0) {
        return 0;
    }
    const FieldRows::Column& beyond =
        (field.quiet & self) != 0 ? field.quiet_beyond : field.loud_beyond;
    const rows::Pair x = {field.x[i], field.x[i]};
    const rows::Pair y = {field.y[i], field.y[i]};
    const rows::Pair z = {field.z[i], field.z[i]};
    const std::size_t first = (i + 1) & ~std::size_t{1};
    rows::Bits column = {std::int64_t{1} << first, std::int64_t{2} << first};
    rows::Bits bare = {0, 0};
    for (std::size_t j = first; j < count; j += 2) {
        const rows::Pair dx = rows::pair_at(field.x, j) - x;
        const rows::Pair dy = rows::pair_at(field.y, j) - y;
        const rows::Pair dz = rows::pair_at(field.z, j) - z;
        bare |= (dx * dx + dy * dy + dz * dz > rows::pair_at(beyond, j)) & column;
        column <<= 2;
    }
    return static_cast<CarSet>(bare[0] | bare[1]) & later_cars(i, count) & field.plain;
}

/// Every pair of the first `count` cars with no code and +0 slipstream both ways, as the row
/// pass's bare pairs are, before the others are looked at, each writing its own four values. The
/// diagonal is no pair's and keeps what it holds.
inline void clear_rows(std::size_t count, Proximity& result) {
    std::array<ee::F, kMaxCars> own_slip;
    std::array<std::uint8_t, kMaxCars> own_code;
    for (std::size_t i = 0; i < count; ++i) {
        own_slip[i] = result.slip[i][i];
        own_code[i] = result.code[i][i];
    }
    if (count == result.slip.stride()) {
        const std::span<ee::F> slips = result.slip.rows(count);
        std::memset(static_cast<void*>(slips.data()), 0, slips.size_bytes());
        std::memset(result.code.rows(count).data(), 0, count * count);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::memset(static_cast<void*>(result.slip[i].data()), 0, count * sizeof(ee::F));
            std::memset(result.code[i].data(), 0, count);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        result.slip[i][i] = own_slip[i];
        result.code[i][i] = own_code[i];
    }
}

}  // namespace trov::sim::exact
