/*
 * Walks the lap once for each side and hangs lamps at a fixed spacing, one metre outside the wall.
 */
#include "sample/course/lamp_posts.h"

namespace trov::sample {
namespace {

constexpr double kLampSpacing = 45;
constexpr float kLampHeight = 6.5f;

}  // namespace

std::vector<Vec3> lamp_posts(const CourseLayout& layout) {
    // Rounding down keeps the last right-hand lamp within the lap: 1000 m gives 22 a side, the
    // last at 967.5.
    const std::size_t per_side = static_cast<std::size_t>(layout.length() / kLampSpacing);
    std::vector<Vec3> posts;
    for (const bool right : {false, true}) {
        for (std::size_t k = 0; k < per_side; ++k) {
            const double along = (static_cast<double>(k) + (right ? 0.5 : 0.0)) * kLampSpacing;
            const double lateral = right ? layout.right_wall(along) + 1 : layout.left_wall() - 1;
            posts.push_back(layout.at(along, lateral) + Vec3{0, kLampHeight, 0});
        }
    }
    return posts;
}

}  // namespace trov::sample
