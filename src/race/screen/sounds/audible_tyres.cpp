/*
 * Ranks opponents by squared distance to the listener, the followed one forced to the front, and
 * flags the first `kHeard`.
 */
#include "race/screen/sounds/audible_tyres.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace trov::race_screen {

const std::vector<bool>& AudibleTyres::choose(std::span<const Vec3> positions, Vec3 listener,
                                              std::int32_t followed) {
    const std::size_t count = positions.size();
    // These flags are already the answer for seven opponents or fewer; a larger field starts all
    // false.
    heard_.assign(count, count <= kHeard);
    if (count <= kHeard) {
        return heard_;
    }
    keys_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 d = positions[i] - listener;
        // A squared distance is never below 0, so -1 sorts first. `followed` counts from 1: 3
        // matches index 2.
        keys_[i] = std::cmp_equal(i + 1, followed) ? -1.0f : dot(d, d);
    }
    // The index breaks ties, so that a partial sort, which needs no buffer, picks what a stable
    // sort would.
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    const auto nearer = [this](std::size_t a, std::size_t b) {
        return std::pair(keys_[a], a) < std::pair(keys_[b], b);
    };
    std::partial_sort(order_.begin(), order_.begin() + kHeard, order_.end(), nearer);
    for (std::size_t rank = 0; rank < kHeard; ++rank) {
        heard_[order_[rank]] = true;
    }
    return heard_;
}

}  // namespace trov::race_screen
