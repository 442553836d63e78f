/*
 * Shares out the indexes of a loop through one atomic counter, so a thread with short jobs simply
 * takes more of them.
 */
#include "race/screen/cars/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace trov::race_screen {

void parallel_for(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t)>& fn) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            fn(i);
        }
    };
    std::vector<std::thread> helpers;
    // The caller counts as one thread: 3 jobs and a limit of 8 start two helpers.
    const std::size_t wanted = std::min(count, threads);
    for (std::size_t started = 1; started < wanted; ++started) {
        try {
            helpers.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    worker();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

std::size_t builder_threads(unsigned hardware, std::size_t limit) {
    // A hardware count of 0, meaning unknown, gives 1. The limit is raised to 1 because clamp
    // needs its bounds in order.
    return std::clamp<std::size_t>(hardware, 1, std::max<std::size_t>(limit, 1));
}

}  // namespace trov::race_screen
