#include "data/tables/axle_load.h"

#include <gmock/gmock.h>

#include "core/bytes/bytes.h"
#include "data/tables/part_layout.h"

namespace trov::data {
namespace {

TEST(AxleLoad, EachAxlesBytesFollowItsOwnLoad) {
    Bytes record(suspension_field::kSize, 100);
    // 1000 kg at 50 % front made for, 1200 kg at 60 % now: the front carries 1.44 times as much
    // and the rear 0.96 times.
    scale_suspension_for_load(record, {1000, 50}, {1200, 60});
    EXPECT_EQ(record[suspension_field::kFront.rate.stock], 144);
    EXPECT_EQ(record[suspension_field::kFront.stabilizer.high], 144);
    EXPECT_EQ(record[suspension_field::kRear.rate.low], 96);
    EXPECT_EQ(record[suspension_field::kRear.rebound_2.high], 96);
    // The damper step counts, the heights and the rest stay.
    EXPECT_EQ(record[suspension_field::kFront.bound.steps], 100);
    EXPECT_EQ(record[suspension_field::kFront.height.stock], 100);
    EXPECT_EQ(record[suspension_field::kFront.camber.low], 100);
}

TEST(AxleLoad, KeepsToAByteAndToTheRecord) {
    Bytes record(suspension_field::kRear.rate.low, 200);
    scale_suspension_for_load(record, {1000, 50}, {3000, 50});
    EXPECT_EQ(record[suspension_field::kFront.rate.low], 255);
    EXPECT_EQ(record.size(), suspension_field::kRear.rate.low);
    // A load of zero made for divides by one.
    Bytes full(suspension_field::kSize, 2);
    scale_suspension_for_load(full, {0, 0}, {10, 10});
    EXPECT_EQ(full[suspension_field::kFront.rate.low], 200);
    EXPECT_EQ(full[suspension_field::kRear.rate.low], 255);
}

}  // namespace
}  // namespace trov::data
