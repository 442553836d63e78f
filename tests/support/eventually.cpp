/*
 * Polls a condition against a deadline on the steady clock, which changes to the system's time do
 * not move.
 */
#include "tests/support/eventually.h"

#include <thread>

namespace trov::test {

bool eventually(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace trov::test
