/*
 * Tests a number against a sliding bitset with `fresh`, which changes nothing, and records it with
 * `take`, which slides the window up when a new highest number arrives.
 */
#include "net/session/links/replay_window.h"

namespace trov::net {

bool ReplayWindow::fresh(std::uint64_t number) const {
    if (!any_ || number > highest_) {
        return true;
    }
    const std::uint64_t behind = highest_ - number;
    return behind < kSize && !seen_[behind];
}

void ReplayWindow::take(std::uint64_t number) {
    if (!any_) {
        any_ = true;
        highest_ = number;
        seen_.reset();
        seen_[0] = true;
        return;
    }
    if (number > highest_) {
        const std::uint64_t ahead = number - highest_;
        if (ahead >= kSize) {
            seen_.reset();
        } else {
            // With 10 as the highest, taking 13 shifts by 3, so the bit for 10 moves from index 0
            // to 3.
            seen_ <<= ahead;
        }
        highest_ = number;
        seen_[0] = true;
        return;
    }
    const std::uint64_t behind = highest_ - number;
    if (behind < kSize) {
        seen_[behind] = true;
    }
}

}  // namespace trov::net
