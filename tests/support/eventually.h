#pragma once

#include <chrono>
#include <functional>

namespace trov::test {

/// How long a test waits on another thread or process before it calls it hung. It is there only
/// to end a hung test with a message: far beyond what any run takes on a machine whose every core
/// is busy, and inside the test runner's own limit, so it never decides whether a test passes.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::minutes(4);

/// Waits until `done` holds, asking again every millisecond; false only once the patience has run
/// out. Any thread may call it.
bool eventually(const std::function<bool()>& done);

}  // namespace trov::test
