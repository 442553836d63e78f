#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/maths/vec.h"

namespace trov::race_screen {

/// Chooses the opponents whose tyres are heard: all when there are few, else the nearest, with the
/// followed one always among them, by the (distance, index) order, ties to the lower index. It
/// keeps its lists from one choice to the next, so that a race's ticks allocate nothing once the
/// field has been seen. Main thread.
class AudibleTyres {
public:
    static constexpr std::size_t kHeard = 7;

    /// One flag an opponent of `positions`, valid until the next choice. `followed` is the
    /// followed car's field number (opponent i is i + 1), or any other number for none.
    const std::vector<bool>& choose(std::span<const Vec3> positions, Vec3 listener,
                                    std::int32_t followed);

private:
    std::vector<bool> heard_;
    std::vector<float> keys_;
    std::vector<std::size_t> order_;
};

}  // namespace trov::race_screen
