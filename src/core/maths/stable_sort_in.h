#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace trov {

/// Sorts `values` in the order `std::ranges::stable_sort` gives them, merging through `room`.
/// The standard sort takes a buffer of its own each time; a list sorted every frame keeps its
/// room instead, so that once it has grown to the longest list the sort allocates nothing.
template <class T, class Compare = std::ranges::less, class Projection = std::identity>
void stable_sort_in(std::span<T> values, std::vector<T>& room, Compare compare = {},
                    Projection projection = {}) {
    const std::size_t count = values.size();
    if (count < 2) {
        return;
    }
    if (room.size() < count) {
        room.resize(count);
    }
    const auto before = [&](const T& a, const T& b) {
        return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
    };
    // Runs of one, two, four... are merged in turn between the list and the room; a merge takes
    // the earlier run's element of two equal ones, so equal elements keep their order.
    T* from = values.data();
    T* to = room.data();
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t low = 0; low < count; low += 2 * width) {
            const std::size_t middle = std::min(low + width, count);
            const std::size_t high = std::min(low + 2 * width, count);
            std::merge(from + low, from + middle, from + middle, from + high, to + low, before);
        }
        std::swap(from, to);
    }
    if (from != values.data()) {
        std::copy(from, from + count, values.data());
    }
}

}  // namespace trov
