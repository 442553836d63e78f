// Empties the caches between two ticks, as a game's frame does: its drawing, its sound and the
// rest of the machine's work take the caches between one tick and the next, so each tick fetches
// its code and data from memory again.
#pragma once

#include <cstddef>
#include <vector>

namespace trov::bench {

/// Runs through a block of code larger than any first-level instruction cache, then reads a byte
/// of every cache line of a buffer of `bytes`, which should be larger than the last-level cache.
/// The code goes first, so that the reads also push its own lines out of the shared caches.
class CacheSweep {
public:
    explicit CacheSweep(std::size_t bytes);

    void sweep() const;

private:
    std::vector<unsigned char> lines_;
};

}  // namespace trov::bench
