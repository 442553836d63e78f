/*
 * Works out what a mod car changes about its donor's model, and then applies it. body_mod_for_car
 * gathers the size, body bytes, paint, height and lamps into a CarBodyMod without touching a
 * model. apply_body_mod first stretches the donor through fit_body and BodyStretch, then swaps its
 * body meshes for the loaded glTF body. Body bytes are cached here for the whole run, while the
 * loaded body is kept by the caller in `shared_body`.
 */
#include "model/car/body_mod.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "core/log/log.h"
#include "data/database/car_database.h"
#include "data/database/mod_car.h"
#include "data/mod_files/mod_file_read.h"
#include "data/tables/part_layout.h"
#include "model/car/mesh_names.h"
#include "model/car/paint_resolver.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/scene/transform.h"

namespace trov {
namespace {

// Scales a body about the point midway between the axles, with one factor along z between them and
// another beyond them. All divisors must be above zero, which fit_body checks first.
class BodyStretch {
public:
    // Half a wheelbase in metres is millimetres times 0.0005, so 2500 mm puts the axles at z =
    // 1.25 and -1.25.
    explicit BodyStretch(const BodyFit& fit)
        : from_axle_(fit.from_wheelbase * 0.0005f),
          to_axle_(fit.to_wheelbase * 0.0005f),
          inner_{fit.to_width / fit.from_width, fit.to_height / fit.from_height,
                 to_axle_ / from_axle_},
          overhang_(inner_.z) {
        const float from = fit.from_length - fit.from_wheelbase;
        const float to = fit.to_length - fit.to_wheelbase;
        // Overhangs of a millimetre or less, or lengths that are unknown, give no usable ratio.
        // The overhangs then stretch like the part between the axles.
        if (from > 1 && to > 1) {
            overhang_ = to / from;
        }
    }

    // Both formulas meet at the axle, so the body does not tear there. With wheelbase 2500 to 2700
    // and length 4500 to 4900, the overhang factor is 2200 / 2000 = 1.1: z = 1.25 goes to 1.35,
    // and z = 2.25 goes to 1.0 * 1.1 + 1.35 = 2.45, half the new length.
    void apply(scene::Vertex& vertex) const {
        auto& [x, y, z] = vertex.position;
        const bool overhangs = std::abs(z) > from_axle_;
        x *= inner_.x;
        y *= inner_.y;
        z = overhangs ? std::copysign((std::abs(z) - from_axle_) * overhang_ + to_axle_, z)
                      : inner_.z * z;
        // Normals are divided by the factors that positions are multiplied by, which keeps them at
        // right angles to the stretched surface. They need normalizing again afterwards.
        const Vec3 normal{vertex.normal[0] / inner_.x, vertex.normal[1] / inner_.y,
                          vertex.normal[2] / (overhangs ? overhang_ : inner_.z)};
        vertex.normal = scene::to_array(normalize(normal));
    }

private:
    // The order of these fields matters: `inner_` is initialized from the two axles, and
    // `overhang_` from `inner_`.
    float from_axle_;
    float to_axle_;
    Vec3 inner_;
    float overhang_;
};

/// The largest picture side of a mod's own body.
constexpr std::uint32_t kBodyPictureSide = 8192;

/// A body file's bytes, read once a run; null when it could not be read.
std::shared_ptr<const Bytes> body_file(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Bytes>> files;
    // Held during the read as well, so two callers cannot read the same file twice, but callers
    // for other paths wait too.
    const std::lock_guard lock(mutex);
    const auto found = files.find(path);
    if (found != files.end()) {
        return found->second;
    }
    std::shared_ptr<const Bytes> bytes;
    if (std::optional<Bytes> read = data::read_mod_file(path)) {
        bytes = std::make_shared<const Bytes>(std::move(*read));
    }
    // A failed read is stored as null, so it is not tried again during the run.
    files.emplace(path, bytes);
    return bytes;
}

// The reference leads into `car`. An empty path means that the car has no body of its own for the
// scene.
const std::string& body_path(const data::ModCar& car, data::CarScene scene) {
    switch (scene) {
    case data::CarScene::menu:
        return car.menu_model;
    case data::CarScene::eve:
        return car.eve_model;
    case data::CarScene::night:
        return car.night_model;
    default:
        return car.day_model;
    }
}

// Red is in the lowest byte: 0x0080FF gives red 1, green 128 / 255 = 0.502 and blue 0.
scene::Float3 byte_colour(std::uint32_t rgb) {
    return {static_cast<float>(rgb & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>((rgb >> 16) & 0xFF) / 255};
}

/// The paint colour of the glTF body, and the pack of a livery.
void paint_body(CarBodyMod& mod, const data::ModCar& car, std::int32_t paint) {
    const std::optional<ResolvedPaint> resolved = resolve_paint(mod.paint_key, paint);
    if (!car.paints.empty()) {
        // Paint numbers wrap round the car's list, so paint 4 of 3 colours takes colour 1.
        // Negative numbers take colour 0, as the cast to an unsigned size would otherwise make
        // them huge.
        const std::int32_t number = std::max(resolved ? resolved->paint : paint, 0);
        const auto& colour = car.paints[static_cast<std::size_t>(number) % car.paints.size()].color;
        mod.colour = {colour[0], colour[1], colour[2]};
        mod.has_colour = true;
    }
    if (!resolved) {
        return;
    }
    if (resolved->paint_pack) {
        mod.paint_pack = resolved->paint_pack;
        // Has to be copied before the computed paint below replaces `colour`.
        mod.pack_colour = mod.colour;
        mod.has_pack_colour = mod.has_colour;
    }
    if (resolved->computed_paint) {
        mod.colour = byte_colour(resolved->computed_paint->colour);
        mod.has_colour = true;
    }
}

// The values go in by position: the stock sizes fill the `from` fields and the mod's own sizes the
// `to` fields.
BodyFit fit_of(const data::ModCar& car) {
    const auto mm = [](std::uint32_t v) { return static_cast<float>(v); };
    return {mm(car.stock_length_mm), mm(car.stock_wheelbase_mm), mm(car.stock_width_mm),
            mm(car.stock_height_mm), mm(car.length_mm),          mm(car.wheelbase_mm),
            mm(car.width_mm),        mm(car.height_mm)};
}

// Needs `body_glb` to be set. The paint is built into the result, so a loaded body fits only the
// paint it was loaded with.
scene::Model load_body(const CarBodyMod& mod, const std::string& name) {
    GlbOptions options;
    options.environment_layer = true;
    options.max_side = kBodyPictureSide;
    if (mod.has_colour) {
        options.body_colour = Rgb{mod.colour[0], mod.colour[1], mod.colour[2]};
    }
    options.livery_pack = mod.paint_pack.get();
    if (mod.has_pack_colour) {
        options.livery_colour = Rgb{mod.pack_colour[0], mod.pack_colour[1], mod.pack_colour[2]};
    }
    scene::Model body = load_glb(*mod.body_glb, options, name);
    for (scene::Mesh& mesh : body.meshes) {
        for (scene::Vertex& vertex : mesh.vertices) {
            vertex.position[1] -= mod.height_offset;
        }
    }
    // The vertices have just moved, so bounds from the import would be too high by
    // `height_offset`.
    body.compute_bounds();
    return body;
}

/// Removes the donor's body meshes and returns their levels of detail in first-seen order.
std::vector<std::int32_t> remove_donor_body(scene::Model& model) {
    std::vector<std::int32_t> levels;
    std::erase_if(model.meshes, [&](const scene::Mesh& mesh) {
        const bool kept = mesh.name.starts_with("wheel_") || mesh.name.starts_with("node");
        if (!kept && std::ranges::find(levels, mesh.lod) == levels.end()) {
            levels.push_back(mesh.lod);
        }
        return !kept;
    });
    // A donor without body meshes still gets the mod's body, at level 0.
    if (levels.empty()) {
        levels.push_back(0);
    }
    return levels;
}

}  // namespace

// The folder must match exactly, with its final slash. Anything unknown counts as day, and the
// menu scene is never returned.
data::CarScene car_scene_of_folder(std::string_view car_folder) {
    if (car_folder == "cars/eve/") {
        return data::CarScene::eve;
    }
    return car_folder == "cars/night/" ? data::CarScene::night : data::CarScene::day;
}

CarBodyMod body_mod_for_car(const data::CarDatabase& database, const std::string& label,
                            std::int32_t paint, data::CarScene scene) {
    CarBodyMod mod;
    const data::ModCar* car = database.mod_car(label);
    if (!car) {
        return mod;
    }
    // paint_body looks the paint up by this key, so it has to be set first.
    mod.paint_key = "mod:" + car->label;
    const std::string& path = body_path(*car, scene);
    if (!path.empty()) {
        mod.body_glb = body_file(path);
        // The colour, height and lamps are still filled in after a failed read, but apply_body_mod
        // then keeps the donor's body.
        if (!mod.body_glb) {
            log_message(LogLevel::warning, "Mod car %s: cannot read %s; using the donor's body",
                        car->label.c_str(), path.c_str());
        }
        paint_body(mod, *car, paint);
        mod.height_offset = body_frame_height(database, label) + car->lower_m;
        mod.lamps = car->lamps;
    }
    // Only the wheelbases are checked here. fit_body checks widths and heights, and leaves the
    // model alone if one is missing.
    if (car->stock_wheelbase_mm > 0 && car->wheelbase_mm > 0) {
        mod.fit = fit_of(*car);
        mod.has_fit = true;
    }
    mod.wheel_name = car->wheel;
    return mod;
}

void apply_body_mod(scene::Model& model, const CarBodyMod& mod, const std::string& name,
                    std::optional<scene::Model>& shared_body) {
    // Comes before the swap, because the mod's own body already has its size and must not be
    // stretched.
    if (mod.has_fit) {
        fit_body(model, mod.fit);
    }
    if (!mod.body_glb) {
        return;
    }
    // Loaded before the donor's meshes are removed, so a malformed body that throws leaves them in
    // place.
    if (!shared_body) {
        shared_body = load_body(mod, name);
    }
    const std::vector<std::int32_t> levels = remove_donor_body(model);
    // Texture numbers of the body shift by the count before the insertion: with 12 textures in the
    // model, the body's texture 0 becomes 12. Those at -1 stay without a texture.
    const auto first = static_cast<std::int32_t>(model.textures.size());
    model.textures.insert(model.textures.end(), shared_body->textures.begin(),
                          shared_body->textures.end());
    for (const std::int32_t level : levels) {
        // Copied by value, as the shared body must stay unshifted for the next level and the next
        // model.
        for (scene::Mesh mesh : shared_body->meshes) {
            mesh.lod = level;
            for (scene::Primitive& prim : mesh.primitives) {
                if (prim.texture >= 0) {
                    prim.texture += first;
                }
            }
            model.meshes.push_back(std::move(mesh));
        }
    }
}

// Lengths may be missing, since BodyStretch can do without them.
void fit_body(scene::Model& model, const BodyFit& fit) {
    // A size of 0 (or one that is not a number) would flatten the body and its normals.
    if (!(fit.from_wheelbase > 0 && fit.to_wheelbase > 0 && fit.from_width > 0 &&
          fit.from_height > 0 && fit.to_width > 0 && fit.to_height > 0)) {
        return;
    }
    const BodyStretch stretch(fit);
    for (scene::Mesh& mesh : model.meshes) {
        if (car_mesh::is_wheel_part(mesh)) {
            continue;
        }
        for (scene::Vertex& vertex : mesh.vertices) {
            stretch.apply(vertex);
        }
    }
    model.compute_bounds();
}

float body_frame_height(const data::CarDatabase& database, std::string_view label) {
    constexpr data::TableId kTable = data::TableId::suspension;
    constexpr std::size_t kHeight = data::suspension_field::kFront.height.stock;
    const data::Car* car = database.car(label);
    const ByteSpan* record = car ? database.record(kTable, part_id(car->parts, kTable)) : nullptr;
    // The field is a 16-bit count of millimetres, so 150 gives 0.15. An unknown car, a missing
    // record and one too short for the field all give 0.
    return record && fits(*record, kHeight, 2) ? read_u16(*record, kHeight) * 0.001f : 0;
}

}  // namespace trov
