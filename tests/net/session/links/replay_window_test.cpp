#include <gtest/gtest.h>

#include <vector>

#include "net/session/links/replay_window.h"

namespace trov::net {
namespace {

// Packets taken in the order a lossy, reordering path delivers them: each number once, late
// ones within the window too, and nothing from before it.
TEST(ReplayWindow, EachNumberIsTakenOnceAndNothingOlderThanTheWindow) {
    ReplayWindow window;
    for (const std::uint64_t n : {5u, 3u, 9u, 4u}) {
        ASSERT_TRUE(window.fresh(n)) << n;
        window.take(n);
    }
    struct Case {
        std::uint64_t number;
        bool fresh;
    };
    const std::vector<Case> cases = {
        {3, false}, {4, false}, {5, false}, {9, false}, {6, true}, {0, true}, {10, true},
    };
    for (const Case c : cases) {
        EXPECT_EQ(window.fresh(c.number), c.fresh) << c.number;
    }
    window.take(9 + ReplayWindow::kSize);
    EXPECT_FALSE(window.fresh(9)) << "slid out of the window";
    EXPECT_TRUE(window.fresh(10));
    EXPECT_FALSE(window.fresh(9 + ReplayWindow::kSize));
    // A jump far ahead forgets what lay behind, and the old numbers stay refused.
    window.take(1'000'000);
    EXPECT_FALSE(window.fresh(10));
    EXPECT_TRUE(window.fresh(999'999));
}

}  // namespace
}  // namespace trov::net
