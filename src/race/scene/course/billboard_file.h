#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/maths/vec.h"
#include "model/builder/options.h"
#include "model/scene/scene.h"

namespace trov::race {

/// A flat upright picture that turns about its foot.
struct BillboardSprite {
    Vec3 pos;
    float half_width = 0;
    float height = 0;
    std::array<float, 4> side{};  ///< By corner: -1 or 1.
    std::array<float, 4> up{};    ///< By corner: 0 or 1.

    /// `right` is a level unit vector.
    Vec3 corner(std::size_t k, Vec3 right) const {
        return pos + right * (side[k] * half_width) + Vec3{0, up[k] * height, 0};
    }
};

/// Tells from a sprite's texture coordinates which corner is which. Corner 0 is on side -1.
void sprite_corners(const std::array<float, 4>& u, const std::array<float, 4>& v,
                    std::array<float, 4>& side, std::array<float, 4>& up);

/// A course's "BLBd" block.
struct BillboardFile {
    /// Empty for anything but such a block; groups and sprites that do not fit are skipped.
    /// Throws for damaged pictures.
    static BillboardFile parse(ByteSpan block, const std::string& course_name);

    std::vector<BillboardSprite> sprites;
    /// A mesh per scenery group, facing along z, with four vertices for each sprite in turn.
    scene::Model model;
    std::vector<zvm1::ClutSet> palettes;
};

}  // namespace trov::race
