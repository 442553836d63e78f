#pragma once

#include <cstddef>
#include <functional>

namespace trov::race_screen {

/// Calls `fn` once for every index below `count`, on at most `threads` threads of which the
/// caller is one, and returns when every call has returned. Each index goes to whichever thread
/// takes it first. A thread that cannot be started leaves its share to the others. `fn` must not
/// throw.
void parallel_for(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t)>& fn);

/// How many threads build at once: the hardware's, at least 1 and at most `limit`.
std::size_t builder_threads(unsigned hardware, std::size_t limit);

}  // namespace trov::race_screen
