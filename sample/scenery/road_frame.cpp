/*
 * Builds a placement matrix from the road's right, a vertical up and its reversed forward; up
 * stays vertical even where the road slopes.
 */
#include "sample/scenery/road_frame.h"

namespace trov::sample {

scene::Matrix frame_at(const CourseLayout& layout, double distance, double lateral) {
    const CoursePose pose = layout.pose(distance);
    const Vec3 at = layout.at(distance, lateral);
    const Vec3 back = pose.forward * -1.0f;
    return {pose.right.x, pose.right.y, pose.right.z, 0, 0,    1,    0,    0,
            back.x,       back.y,       back.z,       0, at.x, at.y, at.z, 1};
}

}  // namespace trov::sample
