#pragma once

#include <array>
#include <cstdint>

#include "sim/program/behaviour.h"
#include "sim/record/stream/control_recorder.h"

namespace trov::sim::exact {

/// The solo modes keep one run store, and a pool of four stores that each begin with a snapshot.
constexpr std::uint32_t kRunStoreSize = 131072;
constexpr std::uint32_t kPoolStoreSize = 32768;
constexpr std::uint32_t kPoolStores = 4;

/// Whether a pool store has the later programs' layout. Neither layout can read the other.
bool later_store(const Behaviour& behaviour);

/// Binds a stream to its place in the run store or in a store of the pool.
struct ControlManager {
    /// Values of `kind`.
    static constexpr std::int32_t kRun = 0;
    static constexpr std::int32_t kPoolFromFirst = 1;  ///< `restart` goes back to store 0.
    static constexpr std::int32_t kPoolSameStore = 2;  ///< `restart` stays in the bound store.

    std::int32_t kind = kRun;
    std::int32_t tag = 0;  ///< The owner's.
    std::int32_t pool = -1;
    std::uint32_t base = 0;  ///< Where the bound store starts in the pool.
    std::array<std::uint32_t, 2> scratch{};
    ControlRecorder recorder;
    bool later = false;

    /// Neither of these rewinds.
    void bind_pool(int number);
    void bind_store(std::uint32_t store);

    void restart();
};

}  // namespace trov::sim::exact
