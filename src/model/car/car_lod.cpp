/*
 * Assembles one level of detail of a car. The built body's nodes are sorted into meshes to keep,
 * showroom brakes and the rest, which is dropped; the kept ones then get their final names and
 * bounds. Wheels come last, since without a layout their places are estimated from those bounds.
 * One rim, one tyre and a set of brakes per axle are copied to the four corners, resized for the
 * axle and turned or mirrored for the right side.
 */
#include "model/car/car_lod.h"

#include <algorithm>
#include <cmath>

#include "model/builder/build_model.h"
#include "model/car/mesh_names.h"
#include "model/scene/assembly.h"
#include "model/scene/transform.h"

namespace trov {
namespace {

using Meshes = std::vector<scene::Mesh>;
using AxleBrakes = std::array<Meshes, 2>;

/// Spreads the four tyres' lettering around the wheel, so that no two stand alike.
constexpr float kGoldenTurn = 0.618034f;

// Without wheels there is nothing to attach the brakes to, so their nodes are then treated like
// any other.
bool splits_brakes(const CarModelOptions& options) {
    return options.wheels && options.menu_model;
}

scene::Model build_body(const CarSources& car, std::int32_t lod, const std::string& name,
                        const CarLodOutputs& outputs) {
    const CarModelOptions& options = car.options;
    // A plain body needs node 0 alone. As soon as brakes, a shadow or other nodes are wanted, all
    // are built and sort_nodes drops the surplus.
    const bool every_node = options.all_nodes || splits_brakes(options) || options.keep_node6;
    const zvm1::Options build{
        .params = {.lod = lod,
                   .selector = options.run_variant,
                   .callback = &zvm1::kCarCallbackDefaults,
                   .all_branches = outputs.morph_draws != nullptr},
        .only_node = every_node ? -1 : 0,
        .branch_model = outputs.second_model,
        .cache = &car.cache,
        .environment_maps = options.primitive_flag,
        .paint = options.paint,
        .computed_paint = options.computed_paint ? &*options.computed_paint : nullptr,
        .livery = options.paint_pack.get(),
        .cut_alpha_tests = true,
        .resolve_passes = true,
        .no_mips = true,
        .cull_state = true,
        .clut_sets = outputs.clut_sets,
        .morph_draws = outputs.morph_draws,
    };
    return zvm1::build_model(car.body, build, name);
}

void name_body(scene::Model& model, std::int32_t lod) {
    for (scene::Mesh& mesh : model.meshes) {
        mesh.lod = lod;
        if (mesh.name == car_mesh::kBodyNode) {
            mesh.name = car_mesh::kBody;
        }
    }
    model.compute_bounds();
}

/// Drops the nodes that nobody asked for, and hands out a showroom model's brakes.
AxleBrakes sort_nodes(scene::Model& model, const CarModelOptions& options) {
    AxleBrakes brakes;
    Meshes kept;
    for (scene::Mesh& mesh : model.meshes) {
        const auto brake = std::ranges::find(car_mesh::kMenuBrakes, mesh.name);
        if (splits_brakes(options) && brake != car_mesh::kMenuBrakes.end()) {
            // The position in kMenuBrakes serves as the axle index, which add_wheels later matches
            // with wheel / 2.
            brakes[brake - car_mesh::kMenuBrakes.begin()].push_back(std::move(mesh));
        } else if (options.all_nodes || mesh.name == car_mesh::kBodyNode ||
                   (options.keep_node6 && mesh.name == car_mesh::kGroundShadow)) {
            kept.push_back(std::move(mesh));
        }
    }
    model.meshes = std::move(kept);
    return brakes;
}

// A body 1.8 m wide and 4.2 m long, centred on x, gives a half width of 0.9, a track of 2 * 0.86 -
// 0.22 = 1.5 and a wheelbase of 2.52. If it is off centre, its wider side counts.
WheelSpec estimated_wheels(const scene::Model& body) {
    constexpr float kWidth = 0.22f;
    constexpr float kRadius = 0.32f;
    constexpr float kSidewall = 0.1f;
    const float half_width = std::max(std::abs(body.bounds_min[0]), std::abs(body.bounds_max[0]));
    const float track = 2 * (half_width - 0.04f) - kWidth;
    const float wheelbase = 0.6f * (body.bounds_max[2] - body.bounds_min[2]);
    return {wheelbase, track, track, kWidth, kWidth, kRadius, kRadius, kSidewall, kSidewall};
}

/// Adds the parts of one wheel, which are all modelled for the left side.
class WheelFitting {
public:
    // Wheels count left then right, axle by axle: wheel 3 is on axle 1 with side -1.
    WheelFitting(scene::Model& model, const WheelSpec& spec, int wheel)
        : model_(model),
          wheel_(wheel),
          axle_(spec.axle(wheel / 2)),
          centre_(spec.centre(wheel)),
          side_(wheel % 2 ? -1.0f : 1.0f) {}

    void add_rim(const Meshes& rim) {
        for (const scene::Mesh& mesh : rim) {
            // On the right, flipping both x and z is a half turn about the vertical axis, which
            // leaves the triangles' winding as it was.
            add(sized_for_rim(mesh), "", {side_, 1, side_});
        }
    }

    /// Mirrored, not turned, so that both calipers stay on the same side of the axle.
    void add_brake(const Meshes& brake) {
        for (scene::Mesh mesh : brake) {
            // Flipping x alone reverses the winding, so corners 0, 1, 2 become 0, 2, 1 on the
            // right. The loop takes the whole index list in threes and so relies on triangle lists
            // that start at multiples of three.
            for (std::size_t i = 0; side_ < 0 && i + 2 < mesh.indices.size(); i += 3) {
                std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
            }
            add(sized_for_rim(std::move(mesh)), car_mesh::kBrakeSuffix, {side_, 1, 1});
        }
    }

    // Takes its own copy, because the same tyre is passed for all four wheels and the sizes differ
    // by axle.
    void add_tyre(CarTyre tyre) {
        tyre.shape.radius = axle_.radius;
        tyre.shape.width = axle_.width;
        tyre.shape.sidewall = axle_.sidewall;
        // Wheels 0 to 3 start at about 0.618, 0.236, 0.854 and 0.472 of a turn.
        const float u_start = std::fmod((wheel_ + 1) * kGoldenTurn, 1.0f);
        for (scene::Mesh& mesh :
             build_tyre(tyre.shape, tyre.detail, tyre.texture, side_ < 0, u_start)) {
            const char* suffix =
                mesh.name == kTyreBandMesh ? car_mesh::kBandSuffix : car_mesh::kTyreSuffix;
            add(std::move(mesh), suffix, {side_, 1, side_});
        }
    }

private:
    scene::Mesh sized_for_rim(scene::Mesh mesh) const {
        const float scale = bead_radius(axle_.radius, axle_.sidewall);
        for (scene::Vertex& vertex : mesh.vertices) {
            // The rim arrives with radius 1, so the bead radius is its scale. The shift by half
            // the tyre's width comes after scaling, as it is in metres: 0.11 toward -x for a width
            // of 0.22, which is outward on the left and, once x is flipped, on the right too.
            const Vec3 scaled = scene::to_vec(vertex.position) * scale;
            vertex.position = {scaled.x - 0.5f * axle_.width, scaled.y, scaled.z};
        }
        return mesh;
    }

    void add(scene::Mesh mesh, const char* suffix, Vec3 signs) {
        mesh.name = std::string(car_mesh::kWheels[wheel_]) + suffix;
        for (scene::Vertex& vertex : mesh.vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                // The signs apply around the wheel's own centre, before it is moved into place.
                // Normals take only the signs, and as these are 1 or -1 they keep their length.
                vertex.position[axis] = centre_[axis] + signs[axis] * vertex.position[axis];
                vertex.normal[axis] *= signs[axis];
            }
        }
        model_.meshes.push_back(std::move(mesh));
    }

    scene::Model& model_;
    int wheel_;
    WheelSpec::Axle axle_;
    Vec3 centre_;
    float side_;  ///< 1 on the left, -1 on the right.
};

void add_wheels(scene::Model& model, const CarSources& car, std::int32_t lod,
                const AxleBrakes& brakes) {
    scene::Model rim = car_rim(car, lod);
    const CarTyre tyre = car_tyre(car, lod, model.textures);
    const WheelSpec spec = car.options.wheel_layout.value_or(estimated_wheels(model));
    // Must follow car_tyre, which has already appended its pictures, and precede the move of the
    // rim's textures. With 10 body and 2 tyre textures, the rim's texture 0 becomes 12. It is done
    // once here, before the meshes are copied to four wheels.
    for (scene::Mesh& mesh : rim.meshes) {
        scene::rebase_textures(mesh, model.textures.size());
    }
    std::ranges::move(rim.textures, std::back_inserter(model.textures));
    for (int wheel = 0; wheel < 4; ++wheel) {
        WheelFitting fitting(model, spec, wheel);
        fitting.add_rim(rim.meshes);
        fitting.add_brake(brakes[wheel / 2]);
        fitting.add_tyre(tyre);
    }
}

}  // namespace

scene::Model car_lod(const CarSources& car, std::int32_t lod, const std::string& name,
                     const CarLodOutputs& outputs) {
    const CarModelOptions& options = car.options;
    scene::Model model;
    model.name = name;
    // Without a layout the wheels are placed by the body's bounds, even when it is not wanted.
    if (options.body || !options.wheel_layout) {
        model = build_body(car, lod, name, outputs);
    }
    if (!options.body) {
        model.meshes.clear();
    }
    // The second form is named but neither sorted nor given wheels.
    if (outputs.second_model) {
        name_body(*outputs.second_model, lod);
    }
    // Sorting compares node names, so it must come before name_body renames the body node. The
    // bounds taken there then leave out whatever was dropped or handed out as brakes.
    const AxleBrakes brakes = sort_nodes(model, options);
    name_body(model, lod);
    if (options.wheels) {
        add_wheels(model, car, lod, brakes);
    }
    // The wheels were added after name_body and have no level yet.
    for (scene::Mesh& mesh : model.meshes) {
        mesh.lod = lod;
    }
    return model;
}

}  // namespace trov
