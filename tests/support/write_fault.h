#pragma once

#include "core/files/durable_write.h"

namespace trov::test {

/// While it exists, every file replacement fails at `step`, as if the system had refused it.
class WriteFault {
public:
    explicit WriteFault(WriteStep step) { inject_write_fault(step); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
    ~WriteFault() { clear_write_fault(); }
};

}  // namespace trov::test
