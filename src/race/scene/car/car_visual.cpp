/*
 * Turns a car file and its optional replacements into the parts that a frame draws. The
 * constructor loads the model once, splits it by mesh name into body, shadows, wheels, tyres and
 * bands, and uploads all but the shadows. Brakes and shadows come later through their setters,
 * which work from the records and unuploaded models that the constructor keeps, and which may be
 * called again to replace their results. Wheels are numbered front left, front right, rear left,
 * rear right throughout, so i / 2 is the axle and an odd i is the right side. Two free functions
 * at the end read camera points and choose a level of detail.
 */
#include "race/scene/car/car_visual.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "model/builder/build_cache.h"
#include "model/car/car_file.h"
#include "model/car/lamps/mod_lamps.h"
#include "model/car/wheel/wheel_file.h"
#include "model/mesh/zvm1.h"
#include "race/scene/car/car_parts.h"

namespace trov::race {
namespace {

constexpr std::array<const char*, 4> kWheelNames = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
constexpr std::array<const char*, 3> kShadowNames = {"node1", "node6", "node5"};
// The last value read from the block is the four bytes at offset 24, so it must hold 24 + 4 = 28
// bytes.
constexpr std::size_t kTyreDetailsSize = 28;
constexpr float kMaskLift = 0.005f;
constexpr int kMaskSegments = 48;
/// Flat, see-through shadows: alpha blended, or added for the third one.
constexpr std::uint32_t kShadowFlags =
    scene::kAlphaBlend | scene::kDoubleSided | scene::kUnlit | scene::kNoDepthWrite;
constexpr std::uint32_t kAddedShadowFlags =
    scene::kAdd | scene::kDoubleSided | scene::kUnlit | scene::kNoDepthWrite;

// The body is whatever the two prefixes do not claim. A mesh with any other name therefore also
// reaches the occluder, the hood camera profile and the seat search.
bool is_body(const scene::Mesh& mesh) {
    return !mesh.name.starts_with("wheel_") && !mesh.name.starts_with("node");
}

scene::Model meshes_named(const scene::Model& model, const std::string& name) {
    return copy_meshes(model, [&](const scene::Mesh& mesh) { return mesh.name == name; });
}

scene::Model level_zero(const scene::Model& model) {
    return copy_meshes(model, [](const scene::Mesh& mesh) { return mesh.lod == 0; });
}

// Takes the highest level plus one, not the number of different levels: meshes at levels 0 and 2
// give 3. A model without meshes gives 1.
int level_count(const scene::Model& model) {
    int count = 1;
    for (const scene::Mesh& mesh : model.meshes) {
        count = std::max(count, mesh.lod + 1);
    }
    return count;
}

/// A shadow is lit plainly, and the first two are drawn untextured.
scene::Model shadow_model(const scene::Model& model, std::size_t which) {
    scene::Model shadow = meshes_named(model, kShadowNames[which]);
    const bool textured = which == 2;
    for (scene::Mesh& mesh : shadow.meshes) {
        for (scene::Primitive& primitive : mesh.primitives) {
            primitive.material = {};
            primitive.flags = textured ? kAddedShadowFlags : kShadowFlags;
            if (!textured) {
                primitive.texture = -1;
            }
        }
    }
    return shadow;
}

// Branch ids get a "b" in front, so ids 4 and 7 with branch 2 read "4 7 b2".
std::string ids_text(const zvm1::MorphDraws& draws) {
    std::vector<std::string> words;
    for (const int id : draws.ids()) {
        words.push_back(std::to_string(id));
    }
    for (const int id : draws.branch_ids()) {
        words.push_back("b" + std::to_string(id));
    }
    return join(words, " ");
}

CarModelOptions first_load(const CarVisual::Sources& sources, zvm1::BuildCache& cache,
                           scene::Model& second, std::vector<zvm1::MorphDraws>& morph_draws,
                           std::vector<zvm1::ClutSet>& clut_sets) {
    // The options point at the caller's `second`, cache, draws and sets, so these must outlive
    // every load made with them. The constructor reads the last two and `second` once the load has
    // filled them.
    return {.lod = -1,
            .all_nodes = true,
            .keep_node6 = false,
            .primitive_flag = true,
            .paint = sources.paint,
            .use_resolver = true,
            .wheels = true,
            .menu_model = false,
            .wheel_data = sources.wheel_file,
            .counterpart_file = sources.counterpart_file,
            .counterpart_wheel = sources.counterpart_wheel,
            .stand_in_reader = sources.stand_in_reader,
            .counterpart_tyre_reader = sources.counterpart_tyre_reader,
            .even_rim_light = true,
            .wheel_layout = sources.wheel_spec,
            .run_variant = 0,
            .second_model = &second,
            .body = true,
            .cache = &cache,
            .body_mod = sources.body_mod,
            .morph_draws = &morph_draws,
            .clut_sets = &clut_sets};
}

/// The car file's own wheels at level 0, without a body.
CarModelOptions second_load(CarModelOptions options) {
    // The options come by value, so the first load's stay intact. Paint, wheel data, wheel layout
    // and the cache carry over from them.
    options.lod = 0;
    options.all_nodes = false;
    options.use_resolver = false;
    options.paint_pack = nullptr;
    options.counterpart_file = {};
    options.counterpart_wheel = {};
    options.counterpart_tyre_reader = {};
    options.body = false;
    options.body_mod = {};
    // Without these outputs the second load cannot disturb what the first one filled; by now the
    // morph draws are already renumbered for the morph model.
    options.second_model = nullptr;
    options.morph_draws = nullptr;
    options.clut_sets = nullptr;
    return options;
}

/// The first texture of the wheel model's texture set `index`; none when it has no such set.
std::optional<scene::Texture> rim_picture(const zvm1::Zvm1& wheel, ByteSpan data, std::size_t index,
                                          zvm1::BuildCache& cache) {
    // The set's entry is an offset into `data`, and it has to lie inside before subspan may cut
    // there.
    if (index >= wheel.texture_sets.size() || wheel.texture_sets[index] >= data.size()) {
        return std::nullopt;
    }
    std::vector<scene::Texture> pictures;
    cache.texture_set(data.subspan(wheel.texture_sets[index]), pictures, "rim_", 0, nullptr, true,
                      nullptr, nullptr, false);
    return pictures.empty() ? std::nullopt : std::optional(pictures.front());
}

void warn_wheel_effects(const std::string& name, const std::exception& error) {
    log_message(LogLevel::warning, "Car %s: wheel effects: %s", name.c_str(), error.what());
}

/// The wheel's hub in the car's frame.
Vec3 wheel_centre(const WheelSpec& spec, int wheel) {
    // The front axle lies at negative z and the left side at negative x. With a wheelbase of 2.6,
    // a track of 1.5 and a radius of 0.3, wheel 1 stands at (0.75, 0.3, -1.3).
    const int axle = wheel / 2;
    const float side = wheel % 2 == 0 ? -1.0f : 1.0f;
    const WheelSpec::Axle sizes = spec.axle(axle);
    const float along = axle == 0 ? -0.5f * spec.wheelbase : 0.5f * spec.wheelbase;
    return {side * 0.5f * sizes.track, sizes.radius, along};
}

// Scales the vertex's own alpha and rounds to the nearest step: strength 0.5 on alpha 255 gives
// 128. The clamp keeps a strength above 1 from overflowing the byte.
std::uint8_t shadow_alpha(std::uint32_t colour, float strength) {
    const float alpha = static_cast<float>(rgba_alpha(colour)) / 255;
    const float share = std::clamp(strength * alpha, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::floor(share * 255 + 0.5f));
}

// Cuts off where shadow_alpha rounds: 0.5 gives 127 here, not 128.
std::uint8_t shadow_channel(float value) {
    return static_cast<std::uint8_t>(std::floor(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

/// The rim pictures that the wheels' blur swaps in.
struct CarVisual::Pictures {
    std::optional<scene::Texture> spinning;
};

CarVisual::CarVisual(render::GpuContext& gpu, const Sources& sources, const std::string& name,
                     const CarBuild& build)
    : gpu_(gpu) {
    mounts_ = car_camera_mounts(sources.car_file);
    zvm1::BuildCache cache(build.builds);
    scene::Model second;
    std::vector<zvm1::ClutSet> clut_sets;
    // This load fills `second`, the morph draws and the palette sets, so everything that uses them
    // has to come after it.
    const CarModelOptions options = first_load(sources, cache, second, morph_draws_, clut_sets);
    has_counterpart_file_ = CarFile::is_car(sources.counterpart_file);
    const scene::Model model = load_car_model(sources.car_file, options, name);
    lod_count_ = level_count(model);

    const scene::Model body = copy_meshes(model, is_body);
    for (std::size_t i = 0; i < shadow_models_.size(); ++i) {
        shadow_models_[i] = shadow_model(model, i);
    }
    hood_profile_ = make_hood_camera_profile(body, sources.wheel_spec.wheelbase);
    if (build.find_seat) {
        driver_seat_ = find_driver_seat(body);
    }
    body_gpu_ = std::make_unique<render::GpuModel>(gpu, body);
    occluder_.add(body.meshes);
    occluder_.build();
    // The draws' texture numbers and the sets' first textures refer to this `model`, so the morph
    // model must be built from the same load. The check also guards the log line there, which
    // reads the first entry.
    if (!morph_draws_.empty()) {
        build_morph_model(model, clut_sets, name);
    }
    read_lamps(sources.car_file, sources.body_mod, name);

    const scene::Model second_body =
        copy_meshes(second, [](const scene::Mesh& mesh) { return !mesh.name.starts_with("node"); });
    // The pointer stays null for a car without a second body.
    if (!second_body.meshes.empty()) {
        second_body_gpu_ = std::make_unique<render::GpuModel>(gpu, second_body);
    }

    const Pictures pictures = read_wheel_details(sources, cache, name);
    std::optional<scene::Model> own_wheels;
    // Without a counterpart file `own_wheels` stays empty. Then wheel_bodies_, own_wheels_ and
    // rim_discs_ keep their empty defaults, which in turn means no spin masks and no brakes behind
    // the rim.
    if (has_counterpart_file_) {
        const scene::Model own = load_car_model(sources.car_file, second_load(options), name);
        own_wheels = copy_meshes(
            own, [](const scene::Mesh& mesh) { return mesh.name.starts_with("wheel_"); });
    }
    // The cache may go at the end of the constructor: the wheel arrays share ownership of the GPU
    // models, and only the copies kept for comparison are dropped.
    PartModels parts(gpu);
    build_wheels(model, own_wheels ? &*own_wheels : nullptr, sources, pictures, parts);
}

// Collects the morph draws of all levels into one model with only the textures they use. `remap`
// leads from a texture's number in the car model to its number here, with -1 for one that no draw
// uses.
void CarVisual::build_morph_model(const scene::Model& model, const std::vector<zvm1::ClutSet>& sets,
                                  const std::string& name) {
    scene::Model morph;
    morph.name = name + "_morph";
    std::vector<int> remap(model.textures.size(), -1);
    for (const zvm1::MorphDraws& draws : morph_draws_) {
        for (const int index : draws.textures()) {
            // The last test copies a texture only at its first use, however many draws name it.
            if (index >= 0 && static_cast<std::size_t>(index) < remap.size() && remap[index] < 0) {
                remap[index] = static_cast<int>(morph.textures.size());
                morph.textures.push_back(model.textures[index]);
            }
        }
    }
    std::size_t draws_in_all = 0;
    for (zvm1::MorphDraws& draws : morph_draws_) {
        // The table has to be complete before this step, since it replaces the draws' old texture
        // numbers, and the meshes are taken from the draws right after.
        draws.map_textures(remap);
        std::ranges::move(draws.meshes(zvm1::kCarCallbackDefaults),
                          std::back_inserter(morph.meshes));
        draws_in_all += draws.entries.size();
    }
    // A set's record r belongs to the car model's texture first + r. With first = 10, records 0
    // and 3, and only texture 13 in use as number 2, texture_of becomes {-1, -1, -1, 2}. A set
    // with no texture in use is dropped.
    for (const zvm1::ClutSet& set : sets) {
        std::vector<std::int32_t> texture_of;
        bool mapped = false;
        for (const std::uint32_t record : set.clut.records()) {
            const std::size_t index = std::size_t{set.first} + record;
            if (index < remap.size() && remap[index] >= 0) {
                if (texture_of.size() <= record) {
                    texture_of.resize(std::size_t{record} + 1, -1);
                }
                texture_of[record] = remap[index];
                mapped = true;
            }
        }
        if (mapped) {
            morph_cluts_.push_back(
                {static_cast<std::int32_t>(set.first), set.clut, std::move(texture_of)});
        }
    }
    morph.compute_bounds();
    morph_model_ = std::move(morph);
    log_message(LogLevel::info,
                "Car %s: %zu morph draws (%zu LODs, ids %s), %zu animated texture sets",
                name.c_str(), draws_in_all, morph_draws_.size(), ids_text(morph_draws_[0]).c_str(),
                morph_cluts_.size());
}

void CarVisual::read_lamps(ByteSpan car_file, const CarBodyMod& body_mod, const std::string& name) {
    try {
        lamps_ = CarLampSet::parse(CarFile::parse(car_file).info);
        // Lamps of a body mod count only together with its replacement body. They are resolved
        // against the lamps just read from the car file, and if resolving throws, those lamps stay
        // in place.
        if (body_mod.body_glb && body_mod.lamps) {
            std::vector<std::string> warnings;
            const LampDefs defs = resolve_lamps(*body_mod.lamps, lamp_defs(lamps_),
                                                body_mod.height_offset, &warnings);
            to_lamp_set(defs, lamps_);
            for (const std::string& warning : warnings) {
                log_message(LogLevel::warning, "Car %s: %s", name.c_str(), warning.c_str());
            }
        }
        log_message(LogLevel::info, "Car %s: lamps %zu head, %zu tail, %zu brake", name.c_str(),
                    lamps_.head.size(), lamps_.tail.size(), lamps_.brake.size());
    } catch (const std::exception&) {
        // A car may do without lamps.
    }
}

// Works in two stages with different costs of failure. If the first throws, the fields read so far
// keep their values, the others their defaults, and no picture is returned. If the second throws,
// only the spinning picture is lost. Either way the car still loads, with a warning in the log.
CarVisual::Pictures CarVisual::read_wheel_details(const Sources& sources, zvm1::BuildCache& cache,
                                                  const std::string& name) {
    Pictures pictures;
    const zvm1::Zvm1* wheel = nullptr;
    ByteSpan wheel_data;
    try {
        const CarFile file = CarFile::parse(sources.car_file);
        // A shorter block leaves the defaults: one tread repeat, no flags and a shininess of 8.
        if (file.tyre.size() >= kTyreDetailsSize) {
            tread_repeats_ = read_u32(file.tyre, 16);
            tread_flags_ = read_u32(file.tyre, 20);
            brake_shininess_ = read_f32(file.tyre, 24);
        }
        brake_records_ = parse_brake_records(file.info);
        const ByteSpan rim =
            unwrap_rim(sources.wheel_file.empty() ? file.wheel : sources.wheel_file);
        // For a GLB rim `wheel` stays null, so the blur width stays 0 and there is no spinning
        // picture.
        if (!is_glb_rim(rim)) {
            wheel_data = WheelFile::parse(rim).model;
            wheel = &cache.model(wheel_data);
            // Of texture set 1 only the width is kept; the picture that the wheels later receive
            // comes from set 2.
            if (const std::optional<scene::Texture> blurred =
                    rim_picture(*wheel, wheel_data, 1, cache)) {
                rim_blur_width_ = static_cast<std::int32_t>(blurred->width);
            }
        }
    } catch (const std::exception& error) {
        warn_wheel_effects(name, error);
        return pictures;
    }
    try {
        if (wheel) {
            pictures.spinning = rim_picture(*wheel, wheel_data, 2, cache);
        }
    } catch (const std::exception& error) {
        warn_wheel_effects(name, error);
    }
    return pictures;
}

void CarVisual::build_wheels(const scene::Model& model, const scene::Model* own_wheels,
                             const Sources& sources, const Pictures& pictures, PartModels& parts) {
    for (int i = 0; i < 4; ++i) {
        const int axle = i / 2;
        const std::string name = kWheelNames[i];
        const Vec3 centre = wheel_centre(sources.wheel_spec, i);
        const WheelSpec::Axle sizes = sources.wheel_spec.axle(axle);
        wheel_centres_[i] = centre;
        tyre_widths_[axle] = sizes.width;
        // The distance from the hub to the outer edge of the tyre's side, so a sphere of this
        // radius holds the whole wheel: radius 0.3 and width 0.2 give sqrt(0.09 + 0.01), about
        // 0.316.
        wheel_reach_[axle] = std::sqrt(sizes.radius * sizes.radius + sizes.width * sizes.width / 4);

        // The name must match in full, so "wheel_fl" does not bring in "wheel_fl_tyre" or
        // "wheel_fl_band", which are extracted on their own below.
        scene::Model wheel = extract_part(model, name, centre);
        if (own_wheels) {
            // Both models stay in main memory because set_brake_parts measures against them later.
            // This copy is made before the spinning picture joins the wheel's textures.
            wheel_bodies_[i] = level_zero(wheel);
            own_wheels_[i] = extract_part(*own_wheels, name, centre);
            rim_discs_[i] = rim_disc(own_wheels_[i]);
        }
        if (!wheel.meshes.empty()) {
            if (pictures.spinning) {
                // The size before the push is the new texture's number: after textures 0 to 2 it
                // is 3. Appending leaves the numbers in the primitives valid, and it must happen
                // before the upload below.
                spin_texture_ = static_cast<std::int32_t>(wheel.textures.size());
                wheel.textures.push_back(*pictures.spinning);
            }
            wheels_[i] = parts.of(wheel);
        }

        const scene::Model tyre = extract_part(model, name + "_tyre", centre);
        // A radius of 0 means that there is no disc to cover, so the wheel goes without masks.
        if (own_wheels && rim_discs_[i].radius > 0) {
            const scene::Model tyre_zero = level_zero(tyre);
            // The ring is measured on level 0, or on the whole tyre if it has no meshes at that
            // level.
            const TyreRing ring = tyre_inner_ring(tyre_zero.meshes.empty() ? tyre : tyre_zero);
            spin_masks_[i] = {
                std::make_unique<render::GpuModel>(
                    gpu_, spin_mask_shape(rim_discs_[i], ring, true, kMaskLift, kMaskSegments)),
                std::make_unique<render::GpuModel>(
                    gpu_, spin_mask_shape(rim_discs_[i], ring, false, kMaskLift, kMaskSegments))};
        }
        if (!tyre.meshes.empty()) {
            tyres_[i] = parts.of(tyre);
        }
        const scene::Model band = extract_part(model, name + "_band", centre);
        if (!band.meshes.empty()) {
            bands_[i] = parts.of(band);
        }
    }
}

void CarVisual::set_brake_parts(const BrakeParts& parts) {
    PartModels shared(gpu_);
    // An empty model becomes a null pointer instead of an upload. Equal parts within this call
    // share one GPU model.
    const auto part = [&](const scene::Model& model) {
        return model.meshes.empty() ? nullptr : shared.of(model);
    };
    for (int i = 0; i < 4; ++i) {
        const BrakeRecord& record = brake_records_[i / 2];
        const bool mirrored = i % 2 == 1;
        brakes_[i] = part(build_brake_parts(parts, record, mirrored, brake_shininess_));
        brake_glows_[i] = part(build_brake_glow(parts, record, mirrored));
        // Cleared first, so that a wheel which needs no separate brakes this time does not keep
        // those of an earlier call.
        brakes_behind_rim_[i] = nullptr;
        brake_glows_behind_rim_[i] = nullptr;
        if (wheel_bodies_[i].meshes.empty()) {
            continue;
        }
        // The last argument is half the tyre's width less 0.01: a width of 0.2 gives 0.09.
        const BrakeRecord behind =
            brake_record_behind_rim(parts, record, wheel_bodies_[i], own_wheels_[i], mirrored,
                                    tyre_widths_[i / 2] * 0.5f - 0.01f);
        // Separate models are made only when the offset really changed; otherwise they would equal
        // the plain ones, and the pointers stay null.
        if (behind.offset != record.offset) {
            brakes_behind_rim_[i] =
                part(build_brake_parts(parts, behind, mirrored, brake_shininess_));
            brake_glows_behind_rim_[i] = part(build_brake_glow(parts, behind, mirrored));
        }
    }
}

void CarVisual::set_shadow(const CarShadowParams& params) {
    shadow_ = params;
    shadow_ready_ = true;
    for (std::size_t i = 0; i < shadow_gpu_.size(); ++i) {
        // Dropped before the tests, so a shadow that the new parameters switch off does not linger
        // from the call before.
        shadow_gpu_[i].reset();
        const bool third = i == 2;
        // Only the value 1 enables shadows. The strength of 0 or less rules out just the third
        // one.
        if (params.enabled != 1 || shadow_models_[i].meshes.empty() ||
            (third && params.node5_strength <= 0)) {
            continue;
        }
        // Works on a copy because the strength multiplies the stored alpha. Changing the original
        // would compound over calls: 0.5 set twice would leave a quarter.
        scene::Model shadow = shadow_models_[i];
        for (scene::Mesh& mesh : shadow.meshes) {
            for (scene::Vertex& vertex : mesh.vertices) {
                if (third) {
                    // The third shadow keeps its own colours and only its alpha is scaled. The
                    // other two take the colour from the parameters, while their vertices' alpha
                    // still shapes the shadow.
                    vertex.colour = with_alpha(vertex.colour,
                                               shadow_alpha(vertex.colour, params.node5_strength));
                } else {
                    vertex.colour =
                        pack_rgba(shadow_channel(params.colour.x), shadow_channel(params.colour.y),
                                  shadow_channel(params.colour.z),
                                  shadow_alpha(vertex.colour, params.strength));
                }
            }
        }
        shadow_gpu_[i] = std::make_unique<render::GpuModel>(gpu_, shadow);
    }
}

bool car_camera_points(ByteSpan car_file, Vec3& in_car, Vec3& chase) {
    try {
        const ByteSpan info = CarFile::parse(car_file).info;
        // The count of points is at 104 and their offset at 108, so 112 bytes are needed before
        // either is read.
        if (info.size() < 112 || read_u32(info, 104) < 2) {
            return false;
        }
        // Held in 64 bits so that the sum below cannot wrap: in 32 bits, 0xFFFFFFF0 + 128 would
        // come out as 112 and pass the test.
        const std::uint64_t at = read_u32(info, 108);
        if (info.size() < at + 128) {
            return false;
        }
        // Each point takes 64 bytes and starts with its position. Both are written only after the
        // range check, which keeps a failed call from changing either.
        in_car = read_le<Vec3>(info, at);
        chase = read_le<Vec3>(info, at + 64);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int car_lod(float distance, int count, bool full) {
    if (full) {
        return 0;
    }
    // The limits belong to the coarser level: exactly 30 gives level 1 and exactly 80 gives level
    // 2.
    const int lod = distance < 30 ? 0 : distance < 80 ? 1 : 2;
    // Falls back to the coarsest level the car has: with two levels, a distance of 100 gives 1.
    // The outer max keeps a count of 0 from giving -1.
    return std::max(std::min(lod, count - 1), 0);
}

}  // namespace trov::race
