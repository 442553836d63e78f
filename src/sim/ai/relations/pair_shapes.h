#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/ai/relations/position_classes.h"
#include "sim/ai/relations/proximity.h"

// The shapes of the pairs of builds a race meets, by numbers it gives the builds: each tick every
// car's build is found among those met, by its three dimensions, and each pair of numbers keeps the
// shapes of its two builds both ways, so that a pair of cars takes its shapes by two indices. A
// number names one build until every number is given again, when every pair's shapes go too, so
// no entry can go stale.

namespace trov::sim::exact {

/// A pair's shapes, as each car sees the other, the host's and the console's. A pair that the
/// host's bounds settle reads only the first two.
struct PairShapes {
    pair_classes::HostShape host, host_back;
    PairShape exact, back;
};

/// `car` looking at `other`, and `other` looking at `car`, made afresh.
PairShapes made_shapes(const Car& car, const Car& other);

/// What a pair's shapes read of one car: its length ahead of its centre and behind it, and its
/// width, as patterns.
struct BuildSize {
    std::uint32_t front = 0, rear = 0, width = 0;

    bool operator==(const BuildSize&) const = default;
};

BuildSize build_size(const Car& car);

/// A build's number for each car of a field, as `RecentPairShapes::Table::number` gives them.
using BuildNumbers = std::array<std::uint8_t, kMaxCars>;

/// 32 numbers, as many as a field's cars: 1,024 pairs of 192 bytes.
struct RecentPairShapes::Table {
    static constexpr std::size_t kBuilds = kMaxCars;

    /// Each car's build's number, the one it had last tick where its build is the same; a build
    /// not met has the next number, and where none is left, every number is given again from the
    /// first and every pair's shapes are dropped.
    void number(std::span<const Car> cars, BuildNumbers& numbers);

    /// The shapes of the builds numbered `a` and `b`, those of `car` and `other`.
    const PairShapes& shapes(std::uint8_t a, std::uint8_t b, const Car& car, const Car& other) {
        Slot& slot = slots_[a][b];
        if (!slot.filled) {
            slot = {true, made_shapes(car, other)};
        }
        return slot.shapes;
    }

private:
    /// The flag beside the host's shapes, and a slot to a run of whole lines: the 92 bytes that a
    /// settled pair reads lie on two lines of the cache.
    struct alignas(64) Slot {
        bool filled = false;
        PairShapes shapes{};
    };

    /// Whether every car has a number, each from the builds met.
    bool number_from_met(std::span<const Car> cars, BuildNumbers& numbers);
    void forget_all();

    std::array<BuildSize, kBuilds> builds_{};
    std::size_t met_ = 0;  ///< The builds numbered, from the first.
    BuildNumbers last_{};  ///< Each car's number last tick.
    std::array<std::array<Slot, kBuilds>, kBuilds> slots_{};
};

}  // namespace trov::sim::exact
