#include "race/analyzer/analyzer_track.h"

#include <gmock/gmock.h>

namespace trov::race {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

AnalyzerTrack track_of(std::vector<float> distances) {
    AnalyzerTrack track;
    track.lap_trace.distance = distances;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        track.lap_trace.speed.push_back(static_cast<float>(i));
    }
    track.lap_trace.brake = {1};  // of another length: left alone
    return track;
}

TEST(AnalyzerTrack, FramesAndDistancesAnswerEachOther) {
    AnalyzerTrack track = track_of({0, 10, 20, 30});
    track.first_frame = 100;
    track.frames = {110, 120, 130, 140};
    EXPECT_EQ(track.index_at_distance(15), 2u);
    EXPECT_EQ(track.index_at_distance(99), 3u);
    EXPECT_EQ(track.frame_at_distance(0, 0), 100u);
    EXPECT_EQ(track.frame_at_distance(15, 0), 120u);
    EXPECT_EQ(track.distance_at_frame(125, 0), 20.0f);
    EXPECT_EQ(track.distance_at_frame(999, 0), 30.0f);

    track.frames.clear();
    EXPECT_EQ(track.frame_at_distance(15, 50), 52u);
    EXPECT_EQ(track.distance_at_frame(51, 50), 10.0f);
    EXPECT_EQ(track.distance_at_frame(10, 50), 0.0f);

    EXPECT_EQ(track_of({5}).distance_at_frame(3, 0), 0.0f);
    EXPECT_EQ(AnalyzerTrack{}.index_at_distance(1), 0u);
}

TEST(TrimLap, CutsOnlyAcrossTheLine) {
    struct Case {
        std::vector<float> distance;
        std::vector<float> kept;
    };
    const Case cases[] = {
        // The end of the lap before, then the lap, then the start of the next.
        {{96, 99, 1, 30, 60, 90, 2, 4}, {1, 30, 60, 90}},
        // Half the samples beyond half a lap, the rest before it: nothing is left.
        {{60, 70, 10, 20}, {}},
        // A licence test that never reaches half a lap keeps all of its run.
        {{0, 5, 10, 15, 20, 25}, {0, 5, 10, 15, 20, 25}},
        // One that starts past half a lap and never crosses the line, likewise.
        {{60, 70, 80, 90}, {60, 70, 80, 90}},
    };
    for (const Case& c : cases) {
        AnalyzerTrack track = track_of(c.distance);
        track.states.resize(c.distance.size());
        trim_lap(track, 100);
        EXPECT_THAT(track.lap_trace.distance, ElementsAreArray(c.kept));
        EXPECT_EQ(track.lap_trace.speed.size(), c.kept.size());
        EXPECT_EQ(track.states.size(), c.kept.size());
        EXPECT_THAT(track.lap_trace.brake, ElementsAre(1));
    }
    AnalyzerTrack track = track_of({96, 1, 2});
    trim_lap(track, 0);
    EXPECT_EQ(track.lap_trace.distance.size(), 3u);
    AnalyzerTrack cut = track_of({96, 99, 1, 30, 60, 90, 2, 4});
    trim_lap(cut, 100);
    EXPECT_THAT(cut.lap_trace.speed, ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(AnalyzerTrack{}.lap_trace.distance, IsEmpty());
}

}  // namespace
}  // namespace trov::race
