#pragma once

// How the meshes of a built car are named. Everything that sorts them goes by these names.

#include <array>
#include <string_view>

#include "model/scene/scene.h"

namespace trov::car_mesh {

constexpr std::string_view kBody = "body";

/// The front axle first, left before right.
inline constexpr std::array<std::string_view, 4> kWheels = {"wheel_fl", "wheel_fr", "wheel_rl",
                                                            "wheel_rr"};
constexpr const char* kBrakeSuffix = "_brake";
constexpr const char* kTyreSuffix = "_tyre";
constexpr const char* kBandSuffix = "_band";

/// The nodes of a car's model have fixed roles.
constexpr std::string_view kBodyNode = "node0";
constexpr std::string_view kCastShadow = "node1";
inline constexpr std::array<std::string_view, 2> kMenuBrakes = {"node2", "node3"};
constexpr std::string_view kGroundLight = "node5";
constexpr std::string_view kGroundShadow = "node6";

/// A rim, brake, tyre or band.
inline bool is_wheel_part(const scene::Mesh& mesh) {
    return mesh.name.starts_with("wheel_");
}

inline bool is_extra_node(const scene::Mesh& mesh) {
    return mesh.name.starts_with("node");
}

/// The disc's body, or whatever a mod put in its place.
inline bool is_bodywork(const scene::Mesh& mesh) {
    return !is_wheel_part(mesh) && !is_extra_node(mesh);
}

}  // namespace trov::car_mesh
