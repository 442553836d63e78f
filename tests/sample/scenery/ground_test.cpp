#include <gtest/gtest.h>

#include <set>

#include "sample/course/courses.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

std::set<int> ground_textures_of(const CourseSpec& spec) {
    std::set<int> textures;
    for (const std::vector<Piece>& chunk : ground_pieces(CourseLayout(spec))) {
        for (const Piece& piece : chunk) {
            textures.insert(piece.surface.texture);
        }
    }
    return textures;
}

/// A dirt road is painted as earth, without the lines of a tarmac one, and the other way round.
TEST(SampleGround, EachRoadIsPaintedInItsOwnMaterial) {
    for (const CourseSpec& spec : sample_courses()) {
        SCOPED_TRACE(spec.name);
        const std::set<int> textures = ground_textures_of(spec);
        const bool dirt = spec.road == RoadMaterial::dirt;
        EXPECT_EQ(textures.contains(kDirtRoad), dirt);
        EXPECT_EQ(textures.contains(kAsphalt), !dirt);
    }
    EXPECT_EQ(sample_course("islanddirt").road, RoadMaterial::dirt);
}

}  // namespace
}  // namespace trov::sample
