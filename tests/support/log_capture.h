#pragma once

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

private:
    mutable std::mutex mutex_;
    std::string text_;
    std::string warnings_;
};

}  // namespace trov::test
