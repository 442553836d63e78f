#pragma once

// The disc stores no tyres: each is turned from a few numbers. It stands about the x axis, with
// its outer side toward -x.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/scene/scene.h"

namespace trov {

struct TyreShape {
    /// A flag: the inner side has a shoulder and a sidewall too.
    static constexpr std::uint32_t kTwoSided = 2;

    float radius = 0;
    float width = 0;
    float sidewall = 0;
    std::uint32_t flags = 0;
    float tread_repeats = 2;  ///< Of the picture in one turn.
    float shininess = 8;
};

struct TyreDetail {
    std::int32_t segments = 0;
    bool bevel = false;       ///< A shoulder between the tread and the sidewall.
    bool back_faces = false;  ///< Black inner faces, seen through the rim.
    bool band = false;        ///< The shade of the wheel arch on the tread.
    float offset = 0;         ///< Of the outer side, along the axle.

    bool operator==(const TyreDetail&) const = default;
};

constexpr std::string_view kTyreBandMesh = "band";

/// Where the visible sidewall ends and the rim begins.
constexpr float bead_radius(float radius, float sidewall) {
    return radius - 0.75f * sidewall;
}

TyreDetail menu_tyre_detail();
TyreDetail race_tyre_detail(std::int32_t level);
scene::Material tyre_material(float shininess);

/// The mesh "tyre" and, where there is one, the band. `forward` is the direction of the tread's
/// picture.
std::vector<scene::Mesh> build_tyre(const TyreShape& shape, const TyreDetail& detail,
                                    std::int32_t texture, bool forward, float u_start);

}  // namespace trov
