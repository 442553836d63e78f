#pragma once

// What the race's effects read: each course's environment block and smoke pictures, and the
// effect pictures that all races share.

#include "core/bytes/bytes.h"
#include "sample/course/course_layout.h"
#include "sample/course/road_block.h"

namespace trov::sample {

/// The course's "Env0" block: its light, sun, fog, haze, reflections, lamps and smoke, with every
/// setting at its stock value unless the course changes it.
Bytes environment_block(const CourseSpec& spec);

/// Lamps on poles along both sides of the road, in two lists: section 29 of a night course.
Bytes course_lamps(const CourseLayout& layout);
/// Flags and boards along the road, with the trees and buildings: section 30 of a day course.
Bytes course_billboards(const CourseLayout& layout);

/// The same lamps as the road's point lights, and each road vertex told its nearest lamp.
RoadTable point_lamps(const CourseLayout& layout);
void light_road_by_lamps(course::Road& road, const CourseLayout& layout);

/// Section 2: from near the start the gantry and the signs by the line (groups 3 and 5 to 7) are
/// seen, from the rest of the lap they are not.
Bytes scenery_visibility(const CourseLayout& layout);

/// Section 36: one kind of traffic cone.
Bytes pylon_kinds();
/// Where the cones stand, for the road section.
RoadTable pylon_places(const CourseLayout& layout);

/// A prize scene's depth of field: the distance that stays sharp (none at 0) and the lens's radius.
struct PrizeLens {
    float focus = 0;
    float radius = 0;
};

/// The camera of a turning prize ends this far from the prize's centre.
inline constexpr float kPrizeRestDistance = 3.4f;

/// A prize scene: the model (its node 0 the prize, node 1 the outline its shadow is made of,
/// centred 0.9 above the floor) turns once while the camera eases in, then both rest.
Bytes turning_prize(const Bytes& model, PrizeLens lens = {});
/// "race/gold.prm" and its kin: a medal turning in front of a camera that eases in.
Bytes gold_prize();
Bytes silver_prize();
Bytes bronze_prize();
/// Where a showroom camera settles: its yaw at the start and its pitch (degrees; a negative pitch
/// looks down on the car), its distance at rest, how far the car is moved along x and up, how far
/// it is turned (degrees), and how fast the camera orbits it (degrees per second squared, held
/// back by the orbit's damping).
struct ShowroomShot {
    float yaw_start = 35;
    /// From above the car's roof; a pitch above 0 puts the eye under the showroom's floor.
    float pitch = -8;
    float distance = 9.0f;
    float offset_x = 0;
    float offset_y = 0;
    float turn = 0;
    float orbit = 2.0f;
};

/// "menu/showroom_<name>.fbi": three lights and an orbit that settles beside the car.
Bytes showroom_camera(const ShowroomShot& shot = {});

/// Four puffs of smoke side by side.
Bytes smoke_pictures();

/// "race/particle.img": a spark, then eight kinds of leaf.
Bytes particle_pictures();
/// "race/glare.img": the sun's glare.
Bytes glare_picture();
/// "race/flare.bin": a soft glow and a cross of rays.
Bytes flare_file();
/// "race/reflection.img": the streak under a lamp on a wet road.
Bytes reflection_picture();

}  // namespace trov::sample
