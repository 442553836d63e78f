#include <gtest/gtest.h>

#include "video/movie/deinterlace.h"
#include "video/movie/field_layout.h"

namespace trov::video {
namespace {

Frame filled(int width, int height, std::uint8_t value) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.y.assign(static_cast<std::size_t>(width) * height, value);
    frame.cb.assign(static_cast<std::size_t>((width + 1) / 2) * (height / 2), 128);
    frame.cr = frame.cb;
    return frame;
}

/// Rows step by `inner` within each half and jump by `seam` at the middle.
Frame halves(int height, int inner, int seam) {
    Frame frame = filled(16, height, 0);
    for (int row = 0; row < height; ++row) {
        const int value = 60 + (row % 2) * inner + (row >= height / 2 ? seam : 0);
        std::fill_n(frame.y.begin() + row * 16, 16, static_cast<std::uint8_t>(value));
    }
    return frame;
}

TEST(FieldLayout, SeamRatiosAndTheirVotes) {
    EXPECT_EQ(seam_ratio(filled(16, 7, 50)), 0.0);
    EXPECT_EQ(seam_ratio(Frame{}), 0.0);
    EXPECT_EQ(seam_ratio(filled(16, 64, 90)), 0.0);
    EXPECT_DOUBLE_EQ(seam_ratio(halves(64, 0, 6)), 12.0);  // 6 over the floor of 0.5
    EXPECT_DOUBLE_EQ(seam_ratio(halves(64, 2, 30)), 14.0);

    FieldLayoutDetector detector;
    detector.add(filled(16, 64, 90));
    EXPECT_EQ(detector.counted, 0u);
    for (int i = 0; i < 9; ++i) {
        detector.add(halves(64, 0, 6));
    }
    for (int i = 0; i < 20; ++i) {
        detector.add(halves(64, 2, 1));  // ratio 0.5: counted, no vote
    }
    EXPECT_EQ(detector.counted, 16u);
    EXPECT_EQ(detector.votes, 9u);
    EXPECT_TRUE(detector.stacked());
    detector.votes = 8;
    EXPECT_FALSE(detector.stacked());
}

TEST(Deinterlace, StackedFieldsBecomeTwoFullPictures) {
    EXPECT_TRUE(can_deinterlace(filled(512, 448, 0)));
    EXPECT_FALSE(can_deinterlace(filled(512, 450, 0)));

    const Frame grey = filled(512, 448, 77);
    Frame out;
    deinterlace_fields(Frame{}, grey, filled(10, 8, 0), out);
    EXPECT_EQ(out.width, 512);
    EXPECT_EQ(out.height, 896);
    EXPECT_TRUE(out.two_fields);
    EXPECT_EQ(out.y.size(), 512u * 896u);
    EXPECT_EQ(out.cb.size(), 256u * 448u);
    EXPECT_TRUE(std::all_of(out.y.begin(), out.y.end(), [](std::uint8_t v) { return v == 77; }));
}

TEST(Deinterlace, LinesOfTheFieldStayAndTheOthersAreFilledBetweenThem) {
    // Four rows a field: the first field counts 10, 20, 30, 40 and the second 15, 25, 35, 45.
    constexpr int kWidth = 4;
    std::vector<std::uint8_t> plane;
    for (const int value : {10, 20, 30, 40, 15, 25, 35, 45}) {
        plane.insert(plane.end(), kWidth, static_cast<std::uint8_t>(value));
    }
    std::vector<std::uint8_t> out;
    deinterlace_planes(plane, plane, plane, kWidth, 8, out);
    ASSERT_EQ(out.size(), 2u * 8 * kWidth);
    std::vector<int> first;
    std::vector<int> second;
    for (int row = 0; row < 8; ++row) {
        first.push_back(out[static_cast<std::size_t>(row) * kWidth]);
        second.push_back(out[static_cast<std::size_t>(8 + row) * kWidth]);
    }
    // A still picture: the missing lines come from the other field, so both pictures agree,
    // even in the second picture's first row, which has no line of its own field above it.
    EXPECT_EQ(first, (std::vector<int>{10, 15, 20, 25, 30, 35, 40, 45}));
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace trov::video
