/*
 * Reads a prize scene and works out its matrices over time. parse() checks the header, copies the
 * key tracks and lights out of the bytes and keeps a view of the embedded ZVM1 model. A caller
 * moves its own clock with advance() and passes the time to view_at() or model_at(), which blend
 * neighbouring keys through sample(). Matrices here act on row vectors: the axes start at elements
 * 0, 4 and 8 and the translation at 12.
 */
#include "model/prize/prm.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "core/maths/quat.h"
#include "core/maths/vec.h"
#include "model/mesh/zvm1.h"

namespace trov::prm {
namespace {

using scene::Matrix;

constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kMaxLights = 8;
/// A loop of no length must not hold the clock for ever.
constexpr int kMaxLoopsPerStep = 21;

/// The records at the offset in a header field; none when that is 0.
template <typename Record>
std::vector<Record> read_records(ByteSpan bytes, std::size_t field, std::size_t count,
                                 const char* fault) {
    const std::size_t offset = read_u32(bytes, field);
    if (offset == 0) {
        return {};
    }
    if (!fits(bytes, offset, count * sizeof(Record))) {
        throw FormatError(fault);
    }
    std::vector<Record> records;
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back(read_le<Record>(bytes, offset + i * sizeof(Record)));
    }
    return records;
}

// A fixed track has one key whatever the frame count at offset 34 says.
std::vector<Matrix> read_track(ByteSpan bytes, std::size_t field, bool fixed) {
    return read_records<Matrix>(bytes, field, fixed ? 1 : read_u16(bytes, 34),
                                "PRM: key track out of range");
}

ByteSpan embedded_model(ByteSpan bytes) {
    const std::size_t offset = read_u32(bytes, 44);
    // The range test must come first, as taking a subspan past the end is undefined.
    if (offset == 0 || offset >= bytes.size()) {
        throw FormatError("PRM: ZVM1 offset out of range");
    }
    if (!zvm1::Zvm1::is_zvm1(bytes.subspan(offset))) {
        throw FormatError("PRM: no ZVM1 at the model offset");
    }
    // The view runs to the end of the file, so it also takes in whatever follows the model.
    return bytes.subspan(offset);
}

using Axes = std::array<Vec3, 3>;

Axes axes_of(const Matrix& m) {
    return {Vec3{m[0], m[1], m[2]}, Vec3{m[4], m[5], m[6]}, Vec3{m[8], m[9], m[10]}};
}

// An axis of almost no length has no direction, and normalising it would divide by nearly zero. A
// NaN length fails the test too.
bool has_rotation(const Axes& axes) {
    return std::ranges::all_of(axes, [](Vec3 axis) { return length(axis) > 1e-6f; });
}

// Divides by the largest part it can, to stay clear of small divisors: w when the trace is
// positive, otherwise the part of the largest diagonal element. The identity has trace 3, so s is
// 4 and the result is {1, 0, 0, 0}. A half turn about x has the diagonal 1, -1, -1, takes the
// second case and gives {0, 1, 0, 0}.
Quat rotation_of(const Axes& axes) {
    const Vec3 c0 = normalize(axes[0]);
    const Vec3 c1 = normalize(axes[1]);
    const Vec3 c2 = normalize(axes[2]);
    if (const float trace = c0.x + c1.y + c2.z; trace > 0) {
        const float s = 2 * std::sqrt(trace + 1);
        return {s / 4, (c1.z - c2.y) / s, (c2.x - c0.z) / s, (c0.y - c1.x) / s};
    }
    if (c0.x > c1.y && c0.x > c2.z) {
        const float s = 2 * std::sqrt(1 + c0.x - c1.y - c2.z);
        return {(c1.z - c2.y) / s, s / 4, (c1.x + c0.y) / s, (c2.x + c0.z) / s};
    }
    if (c1.y > c2.z) {
        const float s = 2 * std::sqrt(1 + c1.y - c0.x - c2.z);
        return {(c2.x - c0.z) / s, (c1.x + c0.y) / s, s / 4, (c2.y + c1.z) / s};
    }
    const float s = 2 * std::sqrt(1 + c2.z - c0.x - c1.y);
    return {(c0.y - c1.x) / s, (c2.x + c0.z) / s, (c2.y + c1.z) / s, s / 4};
}

// The inverse of rotation_of(); it holds only for a quaternion of unit length.
Axes axes_of(Quat q) {
    const auto [w, x, y, z] = q;
    return {Vec3{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
            Vec3{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
            Vec3{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
}

/// Along the shorter arc, and linearly where the two are too close for the sine to divide by.
Quat blend_rotations(Quat a, Quat b, float f) {
    float cosine = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // A quaternion and its negative are the same rotation, so flipping one picks the shorter way
    // round.
    if (cosine < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        cosine = -cosine;
    }
    float from = 1 - f;
    float to = f;
    // Halfway through a quarter turn the angle is 0.785, and both weights are 0.383 / 0.707 =
    // 0.541.
    if (cosine < 0.9995f) {
        const float angle = std::acos(std::min(cosine, 1.0f));
        from = std::sin((1 - f) * angle) / std::sin(angle);
        to = std::sin(f * angle) / std::sin(angle);
    }
    return normalize(Quat{a.w * from + b.w * to, a.x * from + b.x * to, a.y * from + b.y * to,
                          a.z * from + b.z * to});
}

// Blends all 16 elements linearly, then replaces the three axes with a turned rotation times
// blended lengths. Linear axes alone would shrink the model as it turns: halfway between (1, 0, 0)
// and (0, 1, 0) the length is only 0.71. Where an axis has collapsed, the linear result stands.
Matrix blend(const Matrix& a, const Matrix& b, float f) {
    Matrix result;
    std::ranges::transform(a, b, result.begin(), [f](float x, float y) { return mix(x, y, f); });
    const Axes from = axes_of(a);
    const Axes to = axes_of(b);
    if (!has_rotation(from) || !has_rotation(to)) {
        return result;
    }
    const Axes turned = axes_of(blend_rotations(rotation_of(from), rotation_of(to), f));
    for (int column = 0; column < 3; ++column) {
        const float scale = mix(length(from[column]), length(to[column]), f);
        for (int row = 0; row < 3; ++row) {
            result[4 * column + row] = turned[column][row] * scale;
        }
    }
    return result;
}

}  // namespace

// The size test covers every header field that parse() reads, the last of which ends at byte 64.
bool PrmFile::is_prm(ByteSpan bytes) {
    return bytes.size() >= kHeaderSize && (has_magic(bytes, "PRZ0") || has_magic(bytes, "PRM0"));
}

PrmFile PrmFile::parse(ByteSpan bytes) {
    if (!is_prm(bytes)) {
        throw FormatError("not a PRZ0/PRM0 prize scene");
    }
    PrmFile file;
    file.prm0 = has_magic(bytes, "PRM0");
    file.first_frame = read_f32(bytes, 16);
    file.last_frame = read_f32(bytes, 20);
    file.loop_frame = read_f32(bytes, 24);
    file.fps = read_f32(bytes, 28);
    file.flags = read_u16(bytes, 52);
    file.display = {read_f32(bytes, 56), read_f32(bytes, 60)};
    const std::size_t light_count = read_u16(bytes, 32);
    if (light_count > kMaxLights) {
        throw FormatError("PRM: too many lights");
    }
    // The flags must be read before the tracks, since they decide how many keys each has.
    file.view_keys = read_track(bytes, 36, file.flags & kFixedView);
    file.model_keys = read_track(bytes, 40, file.flags & kFixedModel);
    file.lights = read_records<Light>(bytes, 48, light_count, "PRM: lights out of range");
    file.model = embedded_model(bytes);
    return file;
}

float PrmFile::advance(float t, float dt) const {
    t += dt * fps / 60;
    // The last frame lasts a whole frame, in which sample() blends towards the loop frame. With a
    // last frame of 99 and a loop frame of 20, time 100.5 becomes 20.5.
    const float end = last_frame + 1;
    for (int loops = 0; t >= end && loops < kMaxLoopsPerStep; ++loops) {
        t = t - end + loop_frame;
    }
    return t;
}

Matrix PrmFile::view_at(float t) const {
    return sample(view_keys, *this, t);
}

Matrix PrmFile::model_at(float t) const {
    return sample(model_keys, *this, t);
}

// Frame numbers index the keys directly and are clamped to the track, so a time outside it holds
// the first or last key. An empty track gives the identity.
Matrix sample(const std::vector<Matrix>& keys, const PrmFile& file, float t) {
    if (keys.size() < 2) {
        return keys.empty() ? scene::kIdentity : keys[0];
    }
    const auto key = [&](std::int64_t frame) {
        return keys[std::clamp<std::int64_t>(frame, 0, std::ssize(keys) - 1)];
    };
    const std::int64_t frame = saturate_cast(std::floor(t));
    // At the last frame the next key is the loop frame's, to make the loop seamless: with 99 and
    // 20, time 99.25 is a quarter of the way from key 99 to key 20.
    const bool at_last = frame == saturate_cast(file.last_frame);
    const std::int64_t next = at_last ? saturate_cast(file.loop_frame) : frame + 1;
    return blend(key(frame), key(next), std::isfinite(t) ? t - std::floor(t) : 0);
}

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (std::size_t i = 0; i < product.size(); ++i) {
        for (std::size_t k = 0; k < 4; ++k) {
            // Element 6 is row 1, column 2: elements 4 to 7 of `a` times 2, 6, 10 and 14 of `b`.
            // Each fma rounds once, so a plain multiply and add could change the last bits.
            product[i] = std::fma(a[i / 4 * 4 + k], b[4 * k + i % 4], product[i]);
        }
    }
    return product;
}

bool shadow_matrix(const Light& light, int layer, Matrix& out) {
    const auto [x, y, z, w] = light.direction;
    if (y == 0) {
        return false;
    }
    out = scene::kIdentity;
    out[5] = 0;
    // Layer 0 lies at -0.1 and layer 2 at -0.3.
    out[13] = static_cast<float>(layer + 1) * -0.1f;
    // Slides each point along the light to y = 0: for direction (1, -2, 0), a point at height 4
    // moves 2 along x. For a nearly level light the slope would be huge, so the model is flattened
    // straight down.
    if (std::abs(y) >= 1e-4f) {
        out[4] = -x / y;
        out[6] = -z / y;
    }
    return true;
}

}  // namespace trov::prm
