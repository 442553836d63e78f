/*
 * Pins the calling thread to its highest-numbered allowed processor, then starts shell loops that
 * compete with it there. The destructor undoes both steps.
 */
#include "tests/support/busy_core.h"

#include <stdexcept>

#include "tests/support/process.h"

namespace trov::test {
namespace {

/// The highest-numbered processor in `set`.
int last_cpu(const cpu_set_t& set) {
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &set)) {
            return cpu;
        }
    }
    throw std::runtime_error("this thread may run on no processor");
}

}  // namespace

BusyCore::BusyCore(int loops) {
    CPU_ZERO(&before_);
    if (sched_getaffinity(0, sizeof before_, &before_) != 0) {
        throw std::runtime_error("cannot read this thread's processors");
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    // The pin must come before the loops start, because a child process inherits the affinity of
    // the thread that spawns it.
    CPU_SET(last_cpu(before_), &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) {
        throw std::runtime_error("cannot keep this thread to one processor");
    }
    for (int i = 0; i < loops; ++i) {
        loops_.push_back(
            std::make_unique<Process>(std::vector<std::string>{"sh", "-c", "while :; do :; done"}));
    }
}

BusyCore::~BusyCore() {
    // Destroying a Process kills and reaps its loop, which would never end by itself.
    loops_.clear();
    sched_setaffinity(0, sizeof before_, &before_);
}

}  // namespace trov::test
