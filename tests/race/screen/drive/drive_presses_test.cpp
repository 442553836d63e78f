#include <gtest/gtest.h>

#include "pad/pad_state.h"
#include "race/screen/drive/drive_presses.h"

namespace trov::race_screen {
namespace {

constexpr std::uint16_t kR1 = pad_bit(PadButton::R1);
constexpr std::uint16_t kR2 = pad_bit(PadButton::R2);
constexpr std::uint16_t kUp = pad_bit(PadButton::Up);
constexpr std::uint16_t kCross = pad_bit(PadButton::Cross);
constexpr std::uint16_t kStart = pad_bit(PadButton::Start);
constexpr std::uint16_t kSelect = pad_bit(PadButton::Select);

TEST(DrivePresses, TheKeyboardsShiftUpDoesNotChangeTheCamera) {
    // E is the race pad's R2 and the menus' R1.
    const DrivePresses shift{kR2, kR1};
    EXPECT_FALSE(shift.next_view());
    EXPECT_TRUE((DrivePresses{kR1, 0}.next_view()));
}

TEST(DrivePresses, StartAndSelectCountFromEitherLayout) {
    EXPECT_TRUE((DrivePresses{kStart, 0}.start()));
    EXPECT_TRUE((DrivePresses{0, kStart}.start()));
    EXPECT_FALSE((DrivePresses{kR1, kR1}.start()));
    EXPECT_TRUE((DrivePresses{0, kSelect}.select()));
    EXPECT_TRUE((DrivePresses{kSelect, 0}.select()));
}

TEST(DrivePresses, AReplayReadsOnlyTheMenuKeys) {
    // The Up arrow is the menus' Up and the race pad's throttle (Cross), which in a replay would
    // also switch to the driver's view.
    const DrivePresses up{kCross, kUp};
    EXPECT_EQ(up.replay_keys(), kUp);
}

}  // namespace
}  // namespace trov::race_screen
