/*
 * Builds race tracks from generated courses and checks them through the RaceTrack interface: the
 * refusal of a course without a road, the starting grid, the surface rules and the lap timing. The
 * fixture writes a course draft to bytes, makes a track of them and can drive a point along the
 * lap to feed the timer. The timing test first lets the track's own timer count, then puts a lap
 * source with fixed answers in front of it and takes it away again.
 */
#include <gmock/gmock.h>

#include "disc/vfs.h"
#include "race/track/race_track.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "tests/support/format_error_of.h"

namespace trov::race {
namespace {

/// Answers as a race field's lap source would, whatever the car does.
class FixedLaps final : public LapSource {
public:
    bool lap_completed() const override { return true; }
    std::int32_t laps_completed() const override { return 7; }
    bool lap_started() const override { return true; }
    // Adds to the caller's time instead of being fixed, so a test can tell that the clock is
    // passed through: 5 gives 105.
    double current_lap_time(double now) const override { return now + 100; }
    double last_lap_time() const override { return 61.5; }
    double best_lap_time() const override { return 60.25; }
    float lap_progress() const override { return 0.75f; }
    bool wrong_way() const override { return true; }
    std::vector<LapCrossing> lap_crossings() const override { return {{.timed = true}}; }
    double race_distance() const override { return 12345; }
};

class TrackAdapter : public testing::Test {
protected:
    // The written bytes stay in the fixture after the call, and the next call replaces them. A
    // test that makes a second track should be done with its first.
    std::unique_ptr<RaceTrack> make(const sample::CourseDraft& course) {
        file = course.write();
        return make_track(vfs, file, "crestpark");
    }

    /// Drives from `from` to `to` metres along the lap, 5 m and 0.1 s a step from `clock`.
    double drive(RaceTrack& track, double from, double to, double clock) {
        for (double d = from; d <= to; d += 5, clock += 0.1) {
            // The length is added first because fmod keeps the sign of its dividend: -40 becomes
            // length - 40, a point shortly before the lap line.
            const double wrapped = std::fmod(d + track.length(), track.length());
            track.lap_update(track.point_at(static_cast<float>(wrapped), 0), clock);
        }
        return clock;
    }

    sample::CourseDraft draft{sample::sample_course("crestpark")};
    Vfs vfs{nullptr};
    Bytes file;
};

TEST_F(TrackAdapter, ACourseWithoutRoadIsRefused) {
    // These bytes are long enough to be read but describe no road, so the error must name the road
    // as what is lacking.
    const Bytes empty(192, 0);
    EXPECT_EQ(test::format_error_of([&] { make_track(vfs, empty, "none"); }),
              "track: course has no ZVRW road");
}

TEST_F(TrackAdapter, GridSlotsAreClampedIntoTheGrid) {
    const std::unique_ptr<RaceTrack> track = make(draft);
    EXPECT_STREQ(track->backend_name(), "track::Track");
    const int count = track->grid_count();
    // Slot 1 is compared with slot 0 below, which needs at least two slots.
    ASSERT_GT(count, 1);
    const auto same = [](const TrackPose& a, const TrackPose& b) {
        return a.position == b.position && a.orientation == b.orientation;
    };
    // Exact equality is right here, since a number outside the grid must yield the very pose of
    // the nearest end slot.
    EXPECT_TRUE(same(track->grid_pose(-3), track->grid_pose(0)));
    EXPECT_TRUE(same(track->grid_pose(count + 4), track->grid_pose(count - 1)));
    EXPECT_FALSE(same(track->grid_pose(1), track->grid_pose(0)));

    // Without slots the track still offers one pose, within a metre of the lap line, so a car can
    // be placed.
    draft.road.grid_slots = {};
    const std::unique_ptr<RaceTrack> gridless = make(draft);
    EXPECT_EQ(gridless->grid_count(), 1);
    EXPECT_NEAR(gridless->distance_of(gridless->grid_pose(0).position), 0, 1);
}

TEST_F(TrackAdapter, OffRoadIsGrassGravelOrNoRoadTriangleAtAll) {
    const std::unique_ptr<RaceTrack> track = make(draft);
    // A hit counts as road only if it has a segment and its material is neither grass nor gravel,
    // so the cases vary one of the two at a time.
    const auto off = [&](std::uint32_t material, std::int32_t segment) {
        return track->is_offroad({.hit = true, .surface = material, .segment = segment});
    };
    EXPECT_TRUE(off(0, -1)) << "tarmac, but not of the road";
    EXPECT_FALSE(off(0, 3));
    EXPECT_TRUE(off(2, 3)) << "grass";
    EXPECT_TRUE(off(3, 3)) << "gravel";
    for (const std::uint32_t road : {1u, 4u, 5u}) {
        EXPECT_FALSE(off(road, 3)) << "kerb, sand and dirt are road: " << road;
    }
    // The higher bits must not matter: 0x0101 has low byte 1, the kerb, while 0x0100 has low byte
    // 0, the tarmac.
    EXPECT_TRUE(track->is_kerb(0x0101)) << "the low byte is the material";
    EXPECT_FALSE(track->is_kerb(0x0100));
}

TEST_F(TrackAdapter, TheTimerCountsLapsUntilASourceIsSet) {
    const std::unique_ptr<RaceTrack> track = make(draft);
    track->lap_set_lap1_from_go(false, true);
    track->lap_reset(0);
    EXPECT_EQ(track->last_lap_time(), -1);
    EXPECT_EQ(track->best_lap_time(), -1);
    EXPECT_LE(track->split_points().size(), 3u);

    const float length = track->length();
    // The car starts 40 m before the line and stops 10 m short of it. The next drive goes on from
    // -5 and crosses the line, which starts the lap but completes none.
    double clock = drive(*track, -40, -10, 0);
    EXPECT_TRUE(track->lap_crossings().empty()) << "nothing crossed yet";
    clock = drive(*track, -5, length - 20, clock);
    EXPECT_TRUE(track->lap_started());
    EXPECT_EQ(track->laps_completed(), 0);

    bool completed = false;
    std::vector<LapCrossing> crossings;
    // The crossings are read after each update, and the loop stops at the update that completes
    // the lap, so they are the ones of that very step. The 20 m past the line bound the loop if no
    // lap is ever completed.
    for (double d = length - 15; !completed && d < length + 20; d += 5, clock += 0.1) {
        completed = track->lap_update(track->point_at(std::fmod(d, length), 0), clock);
        crossings = track->lap_crossings();
    }
    ASSERT_TRUE(completed);
    ASSERT_FALSE(crossings.empty());
    EXPECT_TRUE(crossings.back().lap_line);
    EXPECT_FALSE(crossings.back().timed);
    // The crossing carries whole milliseconds, the lap time seconds: 61.5 s would be 61500.
    EXPECT_EQ(crossings.back().time_ms, std::llround(track->last_lap_time() * 1000));
    EXPECT_EQ(track->laps_completed(), 1);
    EXPECT_EQ(track->best_lap_time(), track->last_lap_time());

    // The source answers now, though the timer goes on beside it.
    const FixedLaps source;
    track->set_lap_source(&source);
    // A point 30 m into the lap crosses no line, so the true comes from the source.
    EXPECT_TRUE(track->lap_update(track->point_at(30, 0), clock + 1));
    EXPECT_EQ(track->laps_completed(), 7);
    EXPECT_EQ(track->current_lap_time(5), 105);
    EXPECT_EQ(track->race_distance(), 12345);
    EXPECT_TRUE(track->lap_crossings().at(0).timed);
    track->lap_freeze();
    track->lap_reset(0);
    EXPECT_EQ(track->best_lap_time(), 60.25) << "the source's, whatever the timer does";

    // Taking the source away shows the timer again, and the reset made while the source was set
    // has reached it. It also ends the track's use of the local source before that goes out of
    // scope.
    track->set_lap_source(nullptr);
    EXPECT_EQ(track->laps_completed(), 0) << "the timer was reset";
    EXPECT_EQ(track->last_lap_time(), -1);
}

}  // namespace
}  // namespace trov::race
