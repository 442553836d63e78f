#pragma once

// The pictures and models around a sample course: the ground it is painted on, what stands beside
// it, and the sky. Course models do without level-of-detail selects and switches, so that the disc
// tool can export them for editing.

#include "core/bytes/bytes.h"
#include "sample/course/course_layout.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {

/// Where the ground textures stand in their set.
enum GroundTexture : int {
    kAsphalt,
    kKerbStripes,
    kGrass,
    kPitLane,
    kPaving,
    kGravel,
    kDirtRoad,
    kGroundTextures,
};

/// Where the pictures of things beside the road stand in theirs.
enum RoadsideTexture : int {
    kBarrier,
    kBark,
    kLeaves,
    kWindows,
    kSteel,
    kStartLights,  ///< Its colours animate: red lamps, then green.
    kBanner,
    kRoadsideTextures,
};

Bytes ground_textures();
Bytes roadside_textures();

/// The pieces of the ground that cars drive on, and of the plain around it, by texture.
std::vector<std::vector<Piece>> ground_pieces(const CourseLayout& layout);
/// The road and kerbs alone, for the mask of the wet road.
Shape road_surface(const CourseLayout& layout);
/// The start line and the grid boxes, a little above the road.
Shape grid_markings(const CourseLayout& layout);

/// Barriers, trees, buildings and the start gantry, and one model holding them all: node 0 the
/// ground, 1 the barriers, 2 trees and buildings, 3 the gantry, 4 a sign that turns, 5 the posts
/// of a flag and a board, 6 the flag, which waves, and 7 the board, which flips its adverts.
Bytes scenery_model(const CourseLayout& layout);
/// The same without the ground, upside down: what the wet road mirrors.
Bytes reflection_model(const CourseLayout& layout);
Bytes reflection_mask_model(const CourseLayout& layout);
Bytes course_line_model(const CourseLayout& layout);

/// A coarse stand-in of the scenery for reflections on the cars.
Bytes cube_scenery_model(const CourseLayout& layout);

Bytes sky_model(bool night);
Bytes mirror_sky_model(bool night);
Bytes backdrop_model(const CourseLayout& layout, bool night);
Bytes sky_object_model(bool night);

}  // namespace trov::sample
