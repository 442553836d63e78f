/*
 * Places the background sounds of a course as rows of points beside the road, one list for each
 * kind of sound. Air and crowds are on every course, while the city and the sea depend on its
 * spec.
 */
#include "sample/course/course_layout.h"
#include "sample/sound/sounds.h"

namespace trov::sample {
namespace {

// These index `data.lists`; the jump to 3 leaves list 2 unfilled here.
enum Kind { kAir, kCity, kCrowds = 3, kSea };

/// Points beside a stretch of road, heard from a little before it to a little after.
sound::CrssEmitter along(const CourseLayout& layout, double from, double to, double lateral,
                         float level) {
    constexpr double kSpacing = 60;
    constexpr double kEarshot = 80;
    sound::CrssEmitter emitter{layout.at(from - kEarshot, 0), layout.at(to + kEarshot, 0)};
    // Both ends count: from -60 to 120 gives points at -60, 0, 60 and 120.
    for (double distance = from; distance <= to; distance += kSpacing) {
        emitter.points.push_back({layout.at(distance, lateral) + Vec3{0, 4, 0}, level});
    }
    return emitter;
}

}  // namespace

sound::CrssData course_ambience(const CourseLayout& layout) {
    const double lap = layout.length();
    sound::CrssData data;
    sound::CrssEmitter air = along(layout, 0, lap, -30, 0.12f);
    air.b = air.a;  // heard everywhere
    data.lists[kAir] = {air};
    data.lists[kCrowds] = {along(layout, -60, 120, layout.left_wall() - 8, 0.5f)};
    if (layout.spec().wet_night) {
        data.lists[kCity] = {along(layout, 0.15 * lap, 0.4 * lap, 30, 0.4f)};
    }
    if (layout.spec().wet_night || layout.spec().road == RoadMaterial::dirt) {
        data.lists[kSea] = {along(layout, 0.5 * lap, 0.75 * lap, -45, 0.5f)};
    }
    return data;
}

}  // namespace trov::sample
