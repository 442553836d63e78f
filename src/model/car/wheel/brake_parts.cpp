/*
 * Reads the disc, caliper and glow data of a ZVBR file and a car's two axle records, and turns
 * them into flat textured quads behind a wheel. A record's kinds index the parsed tables, and a
 * picture is found by adding the kind to its table's texture base; a lookup out of range gives
 * null, and the builders then leave the quad out. Places are (y, z) pairs about the axle until
 * `add_quad` gives them an x for the side of the car. To fit another rim,
 * `brake_record_behind_rim` changes a record's offset before the builders take it.
 */
#include "model/car/wheel/brake_parts.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "model/car/info/car_info_layout.h"
#include "model/car/wheel/tyre_builder.h"
#include "model/scene/triangles.h"
#include "model/texture/decode/texture_set.h"

namespace trov {
namespace {

using namespace scene;

constexpr std::size_t kTexturesField = 16;
constexpr std::size_t kDiscBaseField = 20;
constexpr std::size_t kCaliperBaseField = 24;
constexpr std::size_t kGlowField = 28;
constexpr std::size_t kDiscTableField = 32;
constexpr std::size_t kCaliperTableField = 36;
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kDiscSize = 16;
constexpr std::size_t kCaliperSize = 32;

/// How far each lies in front of the disc.
constexpr float kCaliperLift = 0.005f;
constexpr float kGlowLift = 0.001f;
constexpr float kRimClearance = 0.003f;

// The index is 64 bits wide so that a base plus a kind cannot overflow before the range check.
const Texture* picture_at(const BrakeParts& parts, std::int64_t index) {
    return index >= 0 && index < std::ssize(parts.textures) ? &parts.textures[index] : nullptr;
}

const Texture* disc_picture(const BrakeParts& parts, const BrakeRecord& record) {
    const bool known = record.disc >= 0 && record.disc < std::ssize(parts.discs);
    return known ? picture_at(parts, std::int64_t{parts.disc_texture_base} + record.disc) : nullptr;
}

const Texture* caliper_picture(const BrakeParts& parts, const BrakeRecord& record) {
    const bool known = record.caliper >= 0 && record.caliper < std::ssize(parts.calipers);
    return known ? picture_at(parts, std::int64_t{parts.caliper_texture_base} + record.caliper)
                 : nullptr;
}

/// A point of the disc's plane, as (y, z), turned about the axle.
Vec2 turned(Vec2 p, float angle) {
    // A positive angle turns y toward z: (1, 0) turned by a quarter becomes (0, 1).
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    return {p.x * cosine - p.y * sine, p.x * sine + p.y * cosine};
}

struct Corner {
    Vec2 place;  ///< y and z
    Float2 uv;
};

using Quad = std::array<Corner, 4>;

// The square around the disc, with v running from top to bottom. A `z_sign` of -1 swaps the z ends
// and so mirrors the picture; the disc passes 1 and the glow its side.
Quad disc_quad(float radius, float z_sign) {
    const float z = z_sign * radius;
    return {{{{radius, z}, {1, 0}},
             {{radius, -z}, {0, 0}},
             {{-radius, z}, {1, 1}},
             {{-radius, -z}, {0, 1}}}};
}

// The rectangle is in disc radii, so it is turned first and scaled by the radius last. With
// `centre_y` 0.5, `half_y` 0.1, radius 0.2 and no angle, its upper edge lies at y = 0.6 * 0.2 =
// 0.12. The picture lies on its side: u runs down and v runs along z.
Quad caliper_quad(const BrakeCaliper& caliper, const BrakeRecord& record) {
    const auto corner = [&](float up, float along, Float2 uv) {
        const Vec2 place{caliper.centre_y + up * caliper.half_y,
                         caliper.centre_z + along * caliper.half_z};
        return Corner{turned(place, record.caliper_angle) * record.radius, uv};
    };
    return {corner(1, 1, {0, 0}), corner(1, -1, {0, 1}), corner(-1, 1, {1, 0}),
            corner(-1, -1, {1, 1})};
}

/// Adds a picture to the model's one mesh. `side` is 1 on the left and -1 on the right.
Primitive& add_quad(Model& model, const Quad& quad, float side, float offset,
                    const Texture& picture, std::uint32_t flags) {
    if (model.meshes.empty()) {
        model.meshes.emplace_back().name = model.name;
    }
    Mesh& mesh = model.meshes.front();
    Primitive& primitive = mesh.primitives.emplace_back();
    primitive.first = static_cast<std::uint32_t>(mesh.indices.size());
    primitive.count = 6;
    // The index that the picture gets when it is appended below.
    primitive.texture = static_cast<std::int32_t>(model.textures.size());
    primitive.flags = flags | kDoubleSided;
    // Corners 1 and 2 are the shared diagonal of the two triangles, so a quad must list its
    // corners in rows, not around its edge.
    const auto n = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.indices.insert(mesh.indices.end(), {n, n + 1, n + 2, n + 2, n + 1, n + 3});
    for (const auto& [place, uv] : quad) {
        // A larger offset lies nearer the car's middle, and the normal points the other way,
        // outward.
        mesh.vertices.push_back({{side * offset, place.x, place.y}, {-side, 0, 0}, uv});
    }
    model.textures.push_back(picture);
    model.compute_bounds();
    return primitive;
}

/// The least offset at which the brake passes behind one point of a rim.
float offset_behind(Vec3 point, const BrakeRecord& record, const BrakeCaliper* caliper,
                    bool mirrored) {
    // Negating x on the right side makes depth grow toward the car's middle on both sides, as a
    // record's offset does.
    const float behind = kRimClearance + (mirrored ? -point.x : point.x);
    const Vec2 place{point.y, point.z};
    if (caliper) {
        // Undoes `caliper_quad`: turned back and divided by the radius, the point can be compared
        // with the unturned rectangle. The radius must not be 0, which `brake_record_behind_rim`
        // checks.
        const Vec2 local = turned(place, -record.caliper_angle) / record.radius;
        if (std::abs(local.x - caliper->centre_y) <= caliper->half_y &&
            std::abs(local.y - caliper->centre_z) <= caliper->half_z) {
            // The caliper is drawn this much in front of the disc, so the disc has to sit deeper
            // by the same amount.
            return behind + kCaliperLift;
        }
    }
    // A point beyond the disc's edge returns the record's own offset, which cannot raise the
    // caller's maximum.
    return dot(place, place) <= record.radius * record.radius ? behind : record.offset;
}

/// The least offset at which the brake passes behind every face of the rim that looks sideways.
float rotor_place_behind(const BrakeParts& parts, const BrakeRecord& record, const Model& rim,
                         bool mirrored) {
    constexpr int kSteps = 5;
    const BrakeCaliper* caliper =
        caliper_picture(parts, record) ? &parts.calipers[record.caliper] : nullptr;
    float best = record.offset;
    for (const Mesh& mesh : rim.meshes) {
        for (const TriangleIndices& triangle : triangles_of(mesh)) {
            const TriangleCorners corners = corners_of(mesh, triangle);
            const Vec3 normal = area_normal(corners);
            // Keeps faces whose normal is within 60 degrees of the axle, either way: a cosine
            // above 0.5 is a square above 0.25. The negated test also drops triangles without
            // area, whose normal is zero.
            if (!(normal.x * normal.x > 0.25f * dot(normal, normal))) {
                continue;
            }
            // Tries 21 points spread over the triangle, corners and edges included, since a large
            // face can cross the disc with all its corners outside.
            for (float u = 0; u <= kSteps; ++u) {
                for (float v = 0; u + v <= kSteps; ++v) {
                    const Vec3 point = point_at(corners, Vec3{kSteps - u - v, u, v} / kSteps);
                    best = std::max(best, offset_behind(point, record, caliper, mirrored));
                }
            }
        }
    }
    return best;
}

}  // namespace

bool BrakeParts::is_brake_bin(ByteSpan bytes) {
    return bytes.size() >= kHeaderSize && has_magic(bytes, "ZVBR");
}

BrakeParts BrakeParts::parse(ByteSpan bytes) {
    if (!is_brake_bin(bytes)) {
        throw FormatError("not a ZVBR brake file");
    }
    // Held in 64 bits so that adding an entry's size to an offset cannot wrap.
    const std::uint64_t discs = read_u32(bytes, kDiscTableField);
    const std::uint64_t calipers = read_u32(bytes, kCaliperTableField);
    const std::uint64_t textures = read_u32(bytes, kTexturesField);
    // The tables carry no counts; each ends where the next begins, so this order is what keeps the
    // loops below inside the file. Discs at 40 and calipers at 72 make two discs of 16 bytes, and
    // an incomplete last entry is ignored.
    if (bytes.size() <= textures || discs > calipers || calipers > textures) {
        throw FormatError("ZVBR tables out of order");
    }
    BrakeParts parts;
    parts.disc_texture_base = read_s32(bytes, kDiscBaseField);
    parts.caliper_texture_base = read_s32(bytes, kCaliperBaseField);
    parts.glow_texture = read_s32(bytes, kGlowField);
    for (std::uint64_t at = discs; at + kDiscSize <= calipers; at += kDiscSize) {
        // Only the first word of an entry is kept, the one with the flags.
        parts.discs.push_back(read_u32(bytes, at));
    }
    for (std::uint64_t at = calipers; at + kCaliperSize <= textures; at += kCaliperSize) {
        parts.calipers.push_back(read_le<BrakeCaliper>(bytes, at));
    }
    zvm1::decode_texture_set(slice(bytes, textures), parts.textures, "brake_", 0, nullptr, true);
    for (Texture& texture : parts.textures) {
        // The quads use the pictures right up to 0 and 1, where a repeating texture would filter
        // in the opposite edge.
        texture.clamp_u = texture.clamp_v = texture.no_mips = true;
    }
    return parts;
}

std::array<BrakeRecord, 2> parse_brake_records(ByteSpan info) {
    using namespace car_info;
    if (info.size() < kBrakes + 2 * kBrakeSize || !has_magic(info, kMagic)) {
        // Two default records, whose kinds of -1 make the builders return empty models.
        return {};
    }
    const auto record_at = [&](std::size_t at) {
        // Stored calipers count from 2 and discs from 1: a caliper of 3 becomes 1, while 0 and 1
        // become -1, none. Clamping before the subtraction keeps a very negative number from
        // overflowing.
        return BrakeRecord{.caliper = std::max(read_s32(info, at), 1) - 2,
                           .disc = std::max(read_s32(info, at + 4), 0) - 1,
                           .radius = read_f32(info, at + 8),
                           .offset = read_f32(info, at + 12),
                           .caliper_angle = radians(read_f32(info, at + 16))};
    };
    return {record_at(kBrakes), record_at(kBrakes + kBrakeSize)};
}

Model build_brake_parts(const BrakeParts& parts, const BrakeRecord& record, bool mirrored,
                        float shininess) {
    Model model;
    model.name = "brake";
    const Texture* picture = disc_picture(parts, record);
    // Without a disc the caliper is left out as well.
    if (!picture) {
        return model;
    }
    const float side = mirrored ? -1 : 1;
    Primitive& disc =
        add_quad(model, disc_quad(record.radius, 1), side, record.offset, *picture, kAlphaTest);
    // The disc must be finished before the caliper is added, because another `add_quad` can
    // reallocate the primitives and leave this reference dangling.
    disc.alpha_ref = 129.0f / 256;
    disc.material = tyre_material(shininess);
    if (const Texture* clamp = caliper_picture(parts, record)) {
        Primitive& caliper = add_quad(model, caliper_quad(parts.calipers[record.caliper], record),
                                      side, record.offset - kCaliperLift, *clamp,
                                      kAlphaBlend | kAlphaTest | kBlendBelowCutoff);
        caliper.alpha_ref = 255.0f / 256;
        caliper.material = tyre_material(shininess);
    }
    return model;
}

Model build_brake_glow(const BrakeParts& parts, const BrakeRecord& record, bool mirrored) {
    Model model;
    model.name = "brake_glow";
    const Texture* picture = picture_at(parts, parts.glow_texture);
    // `disc_picture` comes first because it checks the range of `record.disc` before it indexes
    // `discs`.
    if (picture && disc_picture(parts, record) && parts.discs[record.disc] & BrakeParts::kGlows) {
        const float side = mirrored ? -1 : 1;
        add_quad(model, disc_quad(record.radius, side), side, record.offset - kGlowLift, *picture,
                 kAdd | kUnlit | kNoDepthWrite);
    }
    return model;
}

BrakeRecord brake_record_behind_rim(const BrakeParts& parts, const BrakeRecord& record,
                                    const Model& rim, const Model& reference_rim, bool mirrored,
                                    float limit) {
    BrakeRecord moved = record;
    if (disc_picture(parts, record) && record.radius > 0) {
        // Both rims are measured alike, so a rim as deep as the reference gives 0 and the record
        // stays as it is.
        const float deeper = rotor_place_behind(parts, record, rim, mirrored) -
                             rotor_place_behind(parts, record, reference_rim, mirrored);
        if (deeper > 0) {
            // A limit below the record's own offset counts as that offset, so the disc is never
            // pulled outward. From 0.05, with a limit of 0.08 and a rim 0.05 deeper, it moves to
            // 0.08, not 0.10.
            moved.offset = std::min(std::max(record.offset, limit), record.offset + deeper);
        }
    }
    return moved;
}

float brake_glow_fix(float level, float gain) {
    // The byte sets the steps and a ceiling of 255/128, just under 2. Level 0.5 with gain 1 gives
    // 0.25 * 128 = 32, so 0.25.
    return saturate_cast<std::uint8_t>(level * level * gain * 128) / 128.0f;
}

}  // namespace trov
