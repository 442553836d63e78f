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

/// The last step of splitmix64, which spreads every bit of a hash over all the others.
constexpr std::uint64_t splitmix64_finish(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EB;
    return x ^ (x >> 31);
}

/// The same on every machine and run. Callable from any thread.
ContentHash content_hash(const void* data, std::size_t size);

}  // namespace trov
