#pragma once

#include <span>
#include <vector>

#include "render/encode/full_view_quad.h"
#include "render/encode/visible.h"

namespace trov::render {

class ClippedGeometry;

/// The lists that encoding fills, owned by whoever draws frame after frame so that their room is
/// reused. Each takes room for every mesh or item of the scene before it is filled, so that what
/// a view happens to show (which follows its camera, and a replay's cuts the music) never makes a
/// frame allocate; only a scene that gains items does.
struct EncodeRoom {
    std::vector<Visible> visible;
    std::vector<const Visible*> blended;
    std::vector<const Visible*> sorting;  ///< The merge room of the blended meshes' sort.
    std::vector<SpinRecord> spin_draws;

    /// Room in the spin records for one more of each of `items`, before they are collected.
    void reserve_spins(std::size_t items);
    /// Room in the blended lists for all that `visible` has room for, once it has been filled.
    void reserve_blended();
    /// All of the above for a picture of `items`, before its first.
    void take_room(std::span<const DrawItem> items);
};

/// What the encodings of one picture are given besides the scene, and what they leave behind.
class SceneEncoding {
public:
    /// Starts a picture: the spin records of the one before are dropped.
    SceneEncoding(FullViewQuad& quad, EncodeRoom& room) : quad(quad), room(room) {
        room.spin_draws.clear();
    }

    /// Where spinning items spread their copies, over every encoding of the picture so far.
    std::span<const SpinRecord> spin_draws() const { return room.spin_draws; }

    FullViewQuad& quad;
    EncodeRoom& room;
    const ClippedGeometry* clipped = nullptr;  ///< This frame's replacements, when in use.
    float pixel_scale = 0;                     ///< See `SpinSetup`.
    bool marks_written = false;                ///< Some primitive wrote alpha into the picture.
};

/// Draws items into a pass that has a depth target: the sky, then what is opaque together with
/// the ordered runs, then what is blended, then the debug outlines.
void encode(RenderPass& pass, const SceneView& scene, Items which, SceneEncoding& encoding);

}  // namespace trov::render
