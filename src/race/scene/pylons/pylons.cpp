/*
 * Reads the pylon types and their placements from a course file, simulates the bodies and lists
 * what to draw. Loading fills types before records, because a record names its type by index;
 * reset then makes one body for each record, and step and add_items work on those bodies. Types
 * own the GPU models, and the draw items only point to them, so the items must be used before
 * another load or set_shadow replaces the models. Shadows appear only once set_shadow has built
 * them.
 */
#include "race/scene/pylons/pylons.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "core/log/log.h"
#include "course/course_file.h"
#include "model/builder/build_model.h"
#include "model/mesh/zvm1.h"
#include "race/scene/common/effect_model.h"

namespace trov::race {
namespace {

constexpr std::size_t kShortestTypeBlock = 68;
constexpr std::size_t kMostTypes = 15;
constexpr std::size_t kTypeSize = 176;
constexpr std::size_t kModelOffset = 172;
constexpr float kLeastMass = 0.1f;

constexpr std::size_t kShortestRoadBlock = 88;
constexpr std::size_t kRecordCountOffset = 80;
constexpr std::size_t kRecordsOffset = 84;
constexpr std::size_t kRecordSize = 32;
constexpr std::size_t kMostRecords = 100;

constexpr std::size_t kMostCars = 32;
constexpr int kPylonNode = 0;
constexpr int kShadowNode = 1;

// Points are 16 bytes apart, of which 12 are read; eight of them from 16 end at 144, where the
// radius follows.
PylonShape read_shape(ByteSpan record) {
    PylonShape shape;
    const std::size_t count = std::min<std::size_t>(read_u32(record, 0), PylonShape::kMostPoints);
    for (std::size_t k = 0; k < count; ++k) {
        shape.points.push_back(read_le<Vec3>(record, 16 + 16 * k));
    }
    shape.inertia = read_le<Vec3>(record, 4);
    shape.radius = read_f32(record, 144);
    // The impulse divides by the mass, so zero and negative values are raised to the least one.
    shape.mass = std::max(kLeastMass, read_f32(record, 148));
    return shape;
}

/// Nearer to the eye by a few millimetres, so that a shadow does not fight with the road.
render::Mat4 pull_towards(Vec3 eye, Vec3 position) {
    // Scaling about the eye leaves the picture of the shadow in place and changes only its depth.
    // At distance 10 the factor is 0.9995, which is 5 mm; the floor of 0.1 keeps the factor at
    // 0.95 or more.
    const float s = 1 - 0.005f / std::max(length(position - eye), 0.1f);
    return render::translate(eye) * render::scale({s, s, s}) * render::translate(-eye);
}

}  // namespace

// Starts from an empty object, so nothing of an earlier course survives. Without a GPU context the
// pylons still have their physics but no models. Damaged data that throws is logged, and the
// result depends on whether any records were read.
bool Pylons::load(render::GpuContext* gpu, ByteSpan course_file) {
    *this = {};
    context = gpu;
    try {
        const course::CourseFile slots = course::CourseFile::parse(course_file);
        const ByteSpan type_block = slots.section(course_file, course::slot::pylons);
        const ByteSpan road_block = slots.section(course_file, course::slot::road);
        if (type_block.size() >= kShortestTypeBlock && road_block.size() >= kShortestRoadBlock) {
            read_types(type_block);
            read_records(road_block);
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Pylons: %s", error.what());
    }
    if (records.empty()) {
        return false;
    }
    log_message(LogLevel::info, "Pylons: %zu bodies, %zu types", records.size(), types.size());
    return true;
}

void Pylons::read_types(ByteSpan block) {
    while (types.size() < kMostTypes) {
        const std::size_t offset = read_u32(block, 4 + 4 * types.size());
        // The list ends at the first bad entry instead of skipping it, which keeps each type at
        // the index that records use.
        if (offset == 0 || !fits(block, offset, kTypeSize)) {
            break;
        }
        const ByteSpan record = slice(block, offset);
        Type type{read_shape(record)};
        const std::size_t model = read_u32(record, kModelOffset);
        // The model's offset counts from the type's record, whose slice runs on to the end of the
        // block. Zero means no model; such a type can still be hit.
        if (context && model != 0 && model < record.size()) {
            build_models(type, slice(record, model));
        }
        types.push_back(std::move(type));
    }
}

void Pylons::build_models(Type& type, ByteSpan bytes) const {
    if (!zvm1::Zvm1::is_zvm1(bytes)) {
        return;
    }
    const zvm1::Zvm1 parsed = zvm1::Zvm1::parse(bytes);
    // The type is not in the list yet, so the size is the index it will get.
    const std::string number = std::to_string(types.size());
    const scene::Model model = build_model(parsed, {.only_node = kPylonNode}, "pylon" + number);
    if (!model.meshes.empty()) {
        type.model = std::make_unique<render::GpuModel>(*context, model);
    }
    // Kept in main memory, since set_shadow needs the untinted vertices each time.
    type.shadow_source = build_model(parsed, {.only_node = kShadowNode, .load_textures = false},
                                     "pylon_shadow" + number);
    for (scene::Mesh& mesh : type.shadow_source.meshes) {
        for (scene::Primitive& primitive : mesh.primitives) {
            primitive.material = {};
            primitive.flags = kEffectFlags | scene::kAlphaBlend;
        }
    }
}

void Pylons::read_records(ByteSpan road_block) {
    std::size_t left = read_u32(road_block, kRecordCountOffset);
    std::size_t at = read_u32(road_block, kRecordsOffset);
    // A record of an unknown type is passed over but still uses up one of `left`; only kept ones
    // count towards kMostRecords.
    for (; left > 0 && records.size() < kMostRecords && fits(road_block, at, kRecordSize);
         --left, at += kRecordSize) {
        const std::uint16_t type = read_u16(road_block, at);
        if (type < types.size()) {
            records.push_back(
                {type, read_le<Vec3>(road_block, at + 8), read_le<Vec3>(road_block, at + 20)});
        }
    }
}

void Pylons::set_shadow(Vec3 colour, float strength) {
    for (Type& type : types) {
        if (!context || type.shadow_source.meshes.empty()) {
            continue;
        }
        // Tinting a copy keeps repeated calls from darkening the shadow further. A vertex alpha of
        // 128 at strength 0.5 gives about 0.25.
        scene::Model tinted = type.shadow_source;
        for (scene::Mesh& mesh : tinted.meshes) {
            for (scene::Vertex& vertex : mesh.vertices) {
                vertex.colour = pack_colour(colour, strength * rgba_alpha(vertex.colour) / 255);
            }
        }
        type.shadow = std::make_unique<render::GpuModel>(*context, tinted);
    }
}

// Must follow load and come before the first step, which otherwise has no bodies to move.
void Pylons::reset(const sim::TrackQuery& track) {
    bodies.clear();
    for (const Record& record : records) {
        bodies.push_back({.type = record.type});
        bodies.back().place(types[record.type], record.position, record.angles, track);
    }
}

// Returns one bit for each car that hit a pylon: 5 means cars 0 and 2. The 32 bits are why no more
// than kMostCars are tested.
std::uint32_t Pylons::step(const sim::TrackQuery& track, std::span<const Car> cars, double dt,
                           std::span<const track::WallLine> walls) {
    std::uint32_t hits = 0;
    for (Body& body : bodies) {
        if (!body.active) {
            continue;
        }
        const Type& type = types[body.type];
        for (std::size_t i = 0; i < std::min(cars.size(), kMostCars); ++i) {
            // Comes before the resting test, because a hit clears the contacts and lets a standing
            // pylon fly in this same step. The first car that touches ends the search for this
            // body.
            if (car_contact(body, type, cars[i])) {
                hits |= 1u << i;
                break;
            }
        }
        if (body.resting()) {
            continue;
        }
        const Vec3 before = body.position;
        body.fly(type, static_cast<float>(dt));
        // The ground comes first, as it may make the body inactive, and then the walls no longer
        // matter.
        ground_contact(body, type, track);
        if (body.active) {
            wall_contact(body, type, before, walls);
        }
    }
    return hits;
}

void Pylons::add_items(std::vector<render::DrawItem>& items, Vec3 eye, Vec3 light) const {
    // Shadows go into the list ahead of the bodies. Each is flattened in world space first and
    // then pulled towards the eye.
    for (const Body& body : bodies) {
        const render::GpuModel* shadow = types[body.type].shadow.get();
        const std::optional<render::Mat4> flat = body.shadow_matrix(light);
        if (body.active && shadow && flat) {
            items.push_back({.model = shadow, .matrix = pull_towards(eye, body.position) * *flat});
        }
    }
    for (const Body& body : bodies) {
        if (const render::GpuModel* model = types[body.type].model.get(); body.active && model) {
            items.push_back({.model = model, .matrix = body.matrix()});
        }
    }
}

}  // namespace trov::race
