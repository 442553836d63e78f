#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace trov::test {

/// Collects what any thread logs while it exists, in place of printing it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Every message so far, one a line.
    std::string text() const;

    /// Only the warnings and errors.
    std::string warnings() const;

    /// Room for this many bytes of messages and of warnings, so that a test which counts the
    /// allocations of code that logs counts none of the capture's own.
    void reserve(std::size_t bytes);

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::string warnings_;
};

}  // namespace trov::test
