/*
 * Checks the small calculations behind the race's overlays: mark crossings, message texts, record
 * labels and frame-numbered fades. MachineTest is the stateful one; its update takes the distance
 * before and after a tick, the course length and the times at both ends, and next_mark and done
 * carry over to the next call. The other overlays are asked through static functions with a frame
 * number or a value, so their checks do not depend on order.
 */
#include <gmock/gmock.h>

#include "race/menus/overlays/license_result_overlay.h"
#include "race/menus/overlays/machine_test.h"
#include "race/menus/overlays/time_trial_overlay.h"
#include "race/menus/overlays/vexlin_exam_message.h"

namespace trov::race {
namespace {

using testing::ElementsAre;
using testing::FloatEq;
using Crossing = MachineTest::Crossing;

TEST(MachineTest, MarksOfEachKind) {
    MachineTest quarter{.kind = 1};
    const auto first = quarter.update(399.5, 400.2, 7000, 10, 10 + 1.0 / 60);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].mark, 0);
    EXPECT_TRUE(first[0].finish);
    // The car passes 400 again, one lap of 7000 on, but a test that has finished reports no second
    // crossing.
    EXPECT_TRUE(quarter.update(7399.5, 7400.5, 7000, 0, 1).empty());

    MachineTest top{.kind = 3};
    // One tick over both splits reports only the first, and the finish when it too is passed.
    EXPECT_THAT(top.update(390, 7000, 8000, 0, 1), ElementsAre(testing::Field(&Crossing::mark, 0),
                                                               testing::Field(&Crossing::mark, 2)));
    EXPECT_TRUE(top.done);

    MachineTest again{.kind = 3};
    again.update(390, 410, 8000, 0, 1);
    EXPECT_EQ(again.next_mark, 1);
    // Over the start line: nothing, and the splits start again.
    EXPECT_TRUE(again.update(7990, 8010, 8000, 1, 2).empty());
    EXPECT_EQ(again.next_mark, 0);
    // Back over it: nothing, and nothing restarts.
    again.update(8390, 8410, 8000, 2, 3);
    EXPECT_TRUE(again.update(8010, 7990, 8000, 3, 4).empty());
    EXPECT_EQ(again.next_mark, 1);
    // With a course length of 0 there is no lap to place the car on, so even a step over 400 gives
    // nothing.
    EXPECT_TRUE(MachineTest{.kind = 3}.update(390, 410, 0, 0, 1).empty());
}

TEST(MachineTest, MessagesAndSpeeds) {
    EXPECT_EQ(machine_test_message({0, false, 12345}).text, "T1 0'12.345");
    EXPECT_TRUE(machine_test_message({1, true, 12345}).big);
    EXPECT_EQ(machine_speed_message(183.46, false).text, "183.5km/h");
    // Record speeds are cut and not rounded: 183.49 shows as 183.4, while the message above turns
    // 183.46 into 183.5.
    EXPECT_EQ(record_speed_text(183.49, false), "183.4km/h");
    // A speed of 0 shows the character 0x7F in place of each digit. The last escape ends before
    // "mph" because m is no hex digit.
    EXPECT_EQ(record_speed_text(0, true), "\x7F\x7F\x7F.\x7Fmph");
    EXPECT_EQ(record_speed_text(100, true), "62.1mph");
}

TEST(ResultOverlays, LabelsAndLicenceFrames) {
    EXPECT_STREQ(TimeTrialOverlay::record_label(0, false), "NEW RECORD");
    EXPECT_STREQ(TimeTrialOverlay::record_label(3, true), "RECORD SPEED");
    EXPECT_STREQ(TimeTrialOverlay::record_label(11, false), "RECORD TIME");
    EXPECT_EQ(TimeTrialOverlay::record_label(-1, false), nullptr);
    EXPECT_EQ(TimeTrialOverlay::record_label(12, false), nullptr);

    // Result 0 runs 150 frames longer than the others: 548 against 398 here, and 848 against 698
    // at the end.
    EXPECT_EQ(LicenseResultOverlay::skippable_from(0, false), 548);
    EXPECT_EQ(LicenseResultOverlay::end_frame(0, false), 848);
    EXPECT_EQ(LicenseResultOverlay::skippable_from(2, false), 398);
    EXPECT_EQ(LicenseResultOverlay::end_frame(1, false), 698);
    // A frame of -1 means that the overlay cannot be skipped; with the flag set, the same result
    // can be, from 421.
    EXPECT_EQ(LicenseResultOverlay::skippable_from(-1, false), -1);
    EXPECT_EQ(LicenseResultOverlay::end_frame(-1, false), 469);
    EXPECT_EQ(LicenseResultOverlay::skippable_from(-1, true), 421);
    EXPECT_EQ(LicenseResultOverlay::end_frame(-1, true), 661);
    EXPECT_EQ(LicenseResultOverlay::model_weight(217, 0), 0);
    // Half the weight is reached 30 frames after 217, and the weight stops at 1 however late the
    // frame.
    EXPECT_EQ(LicenseResultOverlay::model_weight(247, 0), 0.5f);
    EXPECT_EQ(LicenseResultOverlay::model_weight(500, 1), 1);
}

TEST(VexlinExamMessage, FadesInTheConsolesArithmetic) {
    EXPECT_EQ(VexlinExamMessage::fade_in_steps(), 61);
    EXPECT_EQ(VexlinExamMessage::fade_out_steps(), 61);
    EXPECT_FALSE(VexlinExamMessage::at(60, false).visible);
    EXPECT_TRUE(VexlinExamMessage::at(61, false).visible);
    EXPECT_EQ(VexlinExamMessage::at(61, false).alpha, 0);
    // Sixty float additions of 1/60 fall just short of 1, so the fade takes a 61st step and
    // overshoots to 1.0166659. Working out frame / 60 directly would not give these values.
    EXPECT_THAT(VexlinExamMessage::at(121, false).alpha, FloatEq(0.9999993f));
    EXPECT_THAT(VexlinExamMessage::at(122, false).alpha, FloatEq(1.0166659f));
    EXPECT_EQ(VexlinExamMessage::at(301, false).alpha, VexlinExamMessage::at(122, false).alpha);
    // The fade out starts from exactly 1 at 302, and its 61 steps end with 362.
    EXPECT_EQ(VexlinExamMessage::at(302, false).alpha, 1.0f);
    EXPECT_TRUE(VexlinExamMessage::at(362, false).visible);
    EXPECT_FALSE(VexlinExamMessage::at(363, false).visible);
    const VexlinExamMessage::Look held = VexlinExamMessage::at(900, true);
    EXPECT_TRUE(held.visible);
    EXPECT_TRUE(held.held);
    EXPECT_EQ(held.alpha, 1.0f);
    EXPECT_FALSE(VexlinExamMessage::at(301, true).held);

    // 1.0166659 * 128 is about 130.13, cut to 130, and half of that is 65.
    EXPECT_EQ(VexlinExamMessage::alpha128(1.0166659f) / 2, 65);
    EXPECT_EQ(VexlinExamMessage::split(1.0166659f), 0);
    EXPECT_EQ(VexlinExamMessage::split(0), 30);
    const SDL_FRect frame = VexlinExamMessage::text_frame({0, 0, 1280, 720}, true);
    // A 4:3 frame 720 high is 960 wide; centred in 1280 it leaves 160 on each side.
    EXPECT_EQ(frame.x, 160);
    EXPECT_EQ(frame.w, 960);
}

}  // namespace
}  // namespace trov::race
