#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

namespace trov {

/// The identity of a run of bytes: equal hashes are taken for equal data.
struct ContentHash {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    auto operator<=>(const ContentHash&) const = default;
};

/// The same on every machine and run. Callable from any thread.
ContentHash content_hash(const void* data, std::size_t size);

}  // namespace trov
