#include <gtest/gtest.h>

#include "race/camera/direction/zvrc_script.h"
#include "sample/camera/camera_writers.h"
#include "tests/support/format_error_of.h"

namespace trov::race {
namespace {

using test::format_error_of;

ZvrcRecord shot(float start, float end, std::uint32_t flags = 0x4) {
    return {.flags = flags, .start = start, .end = end, .eye_x = {{{0.0f, 1.0f}, {1.0f, 3.0f}}}};
}

/// Three lap variants of a 100 m lap, each covered by two shots.
ZvrcScript three_laps() {
    ZvrcScript script{.kind = 7, .lap_length = 100, .span = 400};
    for (int v = 0; v < 4; ++v) {
        script.shots.push_back(shot(100.0f * v, 100.0f * v + 50));
        script.shots.push_back(shot(100.0f * v + 50, 100.0f * v + 100));
    }
    return script;
}

TEST(ZvrcScript, RoundTripsAndFindsTheShotsOfADistance) {
    const ZvrcScript script = ZvrcScript::parse(sample::write_zvrc(three_laps()));
    EXPECT_EQ(script.kind, 7u);
    ASSERT_EQ(script.shots.size(), 8u);
    EXPECT_EQ(script.shots[1].start, 50);
    EXPECT_EQ(script.shots[1].zoom_max, 100.0f);
    EXPECT_EQ(script.variants(), 3);

    EXPECT_EQ(script.records_at(60), std::vector<int>{1});
    EXPECT_EQ(script.record_at(160, 1), 3);
    EXPECT_EQ(script.record_at(160, 0.1f), -1) << "progress 0.2 is past 0.1";
    EXPECT_TRUE(script.records_at(-1).empty());
    // Beyond the last shot the distance comes round by the period of three laps.
    EXPECT_EQ(script.records_at(410), std::vector<int>{2});

    const auto other = script.other_variant(3, 10);
    ASSERT_TRUE(other);
    EXPECT_EQ(*other, std::pair(2, 1)) << "variant 3 wraps to 1, never 0";
}

TEST(ZvrcScript, CurvesExtendTheirEndSegments) {
    const ZvrcCurve curve{{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 30.0f}}};
    EXPECT_EQ(curve.eval(-1), -10);
    EXPECT_EQ(curve.eval(1.5f), 20);
    EXPECT_EQ(curve.eval(3), 50);
    EXPECT_EQ((ZvrcCurve{{{2.0f, 5.0f}}}).eval(9), 5);
    EXPECT_EQ(ZvrcCurve{}.eval(9), 0);
    EXPECT_EQ((ZvrcCurve{{{1.0f, 4.0f}, {1.0f, 8.0f}}}).eval(3), 4) << "equal keys";
}

TEST(ZvrcScript, NeverReturnsMoreThanThirtyTwoShots) {
    // Forty overlapping shots, reached again as the distance comes round by the period.
    ZvrcScript script{.lap_length = 1, .span = 3};
    for (int i = 0; i < 40; ++i) {
        script.shots.push_back(shot(0.01f * i, 1000));
    }
    EXPECT_EQ(script.records_at(10).size(), 32u);
}

TEST(ZvrcScript, ALapLengthFarBelowTheCoursesStillFindsItsShots) {
    // Lap lengths written in kilometres, say: every search would step back a millimetre at a time.
    ZvrcScript script{.lap_length = 0.001f, .span = 0.004f};
    for (int v = 0; v < 4; ++v) {
        script.shots.push_back(shot(0.001f * v, 0.001f * (v + 1)));
    }
    EXPECT_EQ(script.variants(), 3);
    EXPECT_FALSE(script.records_at(5000).empty());
    EXPECT_FALSE(script.other_variant(1, 5000)) << "no shot has begun just now, so far on";
    EXPECT_EQ(script.records_at(0.0045f), std::vector<int>{1}) << "one period back, as before";
}

TEST(ZvrcScript, NamesItsFaults) {
    const Bytes good = sample::write_zvrc(three_laps());
    const auto error_of = [](Bytes bytes) {
        return format_error_of([&] { ZvrcScript::parse(bytes); });
    };
    const auto patched = [&](std::size_t at, auto value) {
        Bytes bytes = good;
        store_le<decltype(value)>(bytes, at, value);
        return bytes;
    };
    EXPECT_EQ(error_of(Bytes(63)), "not a ZVRC block");
    EXPECT_EQ(error_of(patched(36, 1025u)), "ZVRC record count");
    EXPECT_EQ(error_of(patched(36, 100u)), "ZVRC record out of range");
    const std::uint32_t curve = read_u32(good, 64 + 64);
    EXPECT_EQ(error_of(patched(curve, 4097u)), "ZVRC curve out of range");
    EXPECT_EQ(error_of(patched(64 + 64, static_cast<std::uint32_t>(good.size() - 2))), "")
        << "a curve whose count does not fit is empty";
    // A damaged course must not leave the direction looping over laps that do not exist.
    EXPECT_EQ(error_of(patched(24, std::numeric_limits<float>::infinity())),
              "ZVRC value not finite");
    EXPECT_EQ(error_of(patched(28, 1e9f)), "ZVRC lap variants out of range");
    // Lap counts that no int holds, even where their difference would be small.
    Bytes huge = patched(24, 1e-30f);
    store_le<float>(huge, 28, 1e-20f);
    store_le<float>(huge, read_u32(good, 40) + 4, 1e-20f);
    EXPECT_EQ(error_of(huge), "ZVRC lap variants out of range");

    Bytes empty(64, 0);
    std::copy_n("ZVRC", 4, empty.begin());
    const ZvrcScript none = ZvrcScript::parse(empty);
    EXPECT_EQ(none.variants(), 1);
    EXPECT_TRUE(none.records_at(5).empty());
}

}  // namespace
}  // namespace trov::race
