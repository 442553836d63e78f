#pragma once

#include <SDL3/SDL_thread.h>

namespace trov {

/// SDL keeps per-thread memory, such as its error text and the device names it hands out, and
/// frees it at the end of its own threads only. A thread of ours that calls SDL holds one of
/// these for its whole run.
struct SdlThreadMemory {
    SdlThreadMemory() = default;
    SdlThreadMemory(const SdlThreadMemory&) = delete;
    SdlThreadMemory& operator=(const SdlThreadMemory&) = delete;
    ~SdlThreadMemory() { SDL_CleanupTLS(); }
};

}  // namespace trov
