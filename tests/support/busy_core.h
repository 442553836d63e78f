#pragma once

#include <sched.h>

#include <memory>
#include <vector>

namespace trov::test {

class Process;

/// Puts this thread, and every program it starts while this lasts, on one processor that a few
/// endless loops keep busy: the load of a machine whose every core is taken, without taking the
/// other cores from anyone. The loops end and the old affinity returns with it. One thread.
class BusyCore {
public:
    explicit BusyCore(int loops = 3);
    ~BusyCore();
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    cpu_set_t before_;
    std::vector<std::unique_ptr<Process>> loops_;
};

}  // namespace trov::test
