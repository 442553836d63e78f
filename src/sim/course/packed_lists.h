#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace trov::sim::exact {

/// Lists of numbers laid end to end in one array, each found by where it starts. A road's lists by
/// segment (its neighbours, its checkpoints) are read a few at a time, those of neighbouring
/// segments together: laid so, they share lines of the cache, where a vector for each list is a
/// block of its own somewhere on the heap. Filled once; any thread may read it after.
template <class T>
class PackedLists {
public:
    /// Appends a list, numbered after those before it.
    void add(std::span<const T> list) {
        values_.insert(values_.end(), list.begin(), list.end());
        starts_.push_back(values_.size());
    }

    std::size_t size() const { return starts_.size() - 1; }

    /// List `n`, which must be below `size()`.
    std::span<const T> operator[](std::size_t n) const {
        return std::span(values_).subspan(starts_[n], starts_[n + 1] - starts_[n]);
    }

private:
    std::vector<std::size_t> starts_{0};
    std::vector<T> values_;
};

}  // namespace trov::sim::exact
