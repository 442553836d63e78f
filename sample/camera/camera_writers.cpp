/*
 * Serializes camera scripts and car mount tables into little-endian blocks. Both writers size a
 * zeroed buffer for the fixed tables first and then store fields at known offsets, so whatever is
 * not stored reads as 0. Script curves vary in length and are therefore appended behind the
 * tables, with their offsets stored in the records. The car_camera_points function supplies mounts
 * in the form that camera_mount_section writes.
 */
#include "sample/camera/camera_writers.h"

#include "core/bytes/byte_writer.h"
#include "model/car/info/car_info_layout.h"

namespace trov::sample {
namespace {

// The header fields end at byte 52; the rest up to 64 stays zero.
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kRecordSize = 128;

/// Record fields that hold curves, in the order of `curves_of`.
constexpr std::array<std::size_t, 7> kCurveFields = {52, 64, 68, 72, 88, 92, 96};

// The pointers lead into `r`, so the record must outlive the array. Changing the order here
// without changing kCurveFields would store curves in the wrong fields.
std::array<const race::ZvrcCurve*, 7> curves_of(const race::ZvrcRecord& r) {
    return {&r.zoom, &r.eye_x, &r.eye_y, &r.eye_z, &r.look_x, &r.look_y, &r.look_z};
}

// Stores only the plain values. The curve fields in between are left at 0 for put_curve to fill
// in.
void put_record(Bytes& out, std::size_t at, const race::ZvrcRecord& r) {
    store_le<std::uint32_t>(out, at + 0, r.flags);
    store_le<float>(out, at + 4, r.start);
    store_le<float>(out, at + 8, r.end);
    store_le<float>(out, at + 12, r.duration);
    store_le<std::int32_t>(out, at + 24, r.mount);
    store_le<float>(out, at + 28, r.flag_value);
    store_le<float>(out, at + 40, r.zoom_min);
    store_le<float>(out, at + 44, r.zoom_max);
    store_le<float>(out, at + 100, r.dissolve);
}

/// Appends a curve and points the record's field at it; an empty curve stays 0.
void put_curve(Bytes& out, std::size_t field_at, const race::ZvrcCurve& curve) {
    if (curve.empty()) {
        return;
    }
    // The size before appending is where the curve will begin, counted from the start of the
    // block, so this must come before the insert.
    store_le<std::uint32_t>(out, field_at, static_cast<std::uint32_t>(out.size()));
    ByteWriter tail;
    // A curve is its point count followed by key and value pairs: two points take 4 + 2 * 8 = 20
    // bytes.
    tail.u32(static_cast<std::uint32_t>(curve.points.size()));
    for (const auto& [key, value] : curve.points) {
        tail.f32(key);
        tail.f32(value);
    }
    const Bytes bytes = tail.take();
    // May move the buffer, which is why the callers keep offsets into it and no pointers.
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

Bytes write_zvrc(const race::ZvrcScript& script) {
    const std::size_t shots_at = kHeaderSize;
    const std::size_t variants_at = shots_at + script.shots.size() * kRecordSize;
    // Both tables get their full size before any curve is written. With two shots and one lap
    // variant the shots start at 64, the variants at 64 + 2 * 128 = 320 and the first curve at
    // 448.
    Bytes out(variants_at + script.lap_variants.size() * kRecordSize, 0);
    out[0] = 'Z';
    out[1] = 'V';
    out[2] = 'R';
    out[3] = 'C';
    store_le<std::uint32_t>(out, 20, script.kind);
    store_le<float>(out, 24, script.lap_length);
    store_le<float>(out, 28, script.span);
    store_le<std::uint32_t>(out, 36, static_cast<std::uint32_t>(script.shots.size()));
    store_le<std::uint32_t>(out, 40, static_cast<std::uint32_t>(shots_at));
    store_le<std::uint32_t>(out, 44, static_cast<std::uint32_t>(script.lap_variants.size()));
    store_le<std::uint32_t>(out, 48, static_cast<std::uint32_t>(variants_at));
    // Fills one table in place while the curves of its records grow the end of the block. It works
    // for the second table as well because that space is already reserved.
    const auto put_all = [&](const std::vector<race::ZvrcRecord>& records, std::size_t table) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::size_t at = table + i * kRecordSize;
            put_record(out, at, records[i]);
            const auto curves = curves_of(records[i]);
            for (std::size_t c = 0; c < curves.size(); ++c) {
                put_curve(out, at + kCurveFields[c], *curves[c]);
            }
        }
    };
    put_all(script.shots, shots_at);
    put_all(script.lap_variants, variants_at);
    return out;
}

// The table's offset is fixed by the car_info layout, and the bytes between the magic and the
// table stay zero. Without mounts the count is 0 and no record follows.
Bytes camera_mount_section(std::span<const race::CarMount> mounts) {
    const std::size_t table = car_info::kCameraTable + car_info::kTableHeaderSize;
    Bytes out(table + mounts.size() * car_info::kCameraSize, 0);
    std::copy(car_info::kMagic.begin(), car_info::kMagic.end(), out.begin());
    store_le<std::uint32_t>(out, car_info::kCameraTable, static_cast<std::uint32_t>(mounts.size()));
    store_le<std::uint32_t>(out, car_info::kCameraTable + 4, static_cast<std::uint32_t>(table));
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        const std::size_t at = table + i * car_info::kCameraSize;
        const race::CarMount& m = mounts[i];
        // The order is the order in the file: seven floats fill bytes 0 to 27 of a record, and
        // `extra` follows at 28. A record thus needs a kCameraSize of at least 32.
        const float values[] = {m.position.x, m.position.y, m.position.z, m.pitch,
                                m.yaw,        m.roll,       m.focal};
        for (std::size_t v = 0; v < std::size(values); ++v) {
            store_le<float>(out, at + 4 * v, values[v]);
        }
        store_le<std::uint32_t>(out, at + 28, m.extra);
    }
    return out;
}

// Takes the car's measures in metres. Fields not named in an entry keep the defaults of CarMount.
std::vector<race::CarMount> car_camera_points(float length, float width, float height,
                                              Vec3 driver_eye) {
    const float half_length = length / 2;
    // Places the point 12 cm outside the body: for a car 1.8 m wide that is 0.9 + 0.12 = 1.02 m
    // from the middle.
    const float side = width / 2 + 0.12f;
    return {
        {.position = -driver_eye},
        // The chase point, 5 m behind the tail and just above the roof: the whole car shows,
        // on the road, below the horizon.
        {.position = {0, -(height + 0.2f), -(half_length + 5.0f)}},
        // Beside the rear wheel, low, looking along the car to the front.
        {.position = {-side, -0.45f, -(half_length * 0.55f)}, .yaw = -6, .focal = 1.7f},
        // Under the nose, looking back along the flank; the car stays drawn.
        {.position = {0.3f, -0.32f, half_length + 0.15f},
         .pitch = 4,
         .yaw = 172,
         .focal = 1.3f,
         .extra = 0x2},
        // Above the roof's rear corner, looking down the windscreen.
        {.position = {side - 0.25f, -(height + 0.25f), -(half_length * 0.35f)},
         .pitch = 14,
         .roll = -5,
         .focal = 1.2f,
         .extra = 0x2},
    };
}

std::vector<race::CarMount> sample_camera_mounts() {
    // With these measures the chase point comes out at {0, -1.5, -7.2} and the one beside the rear
    // wheel at {-1.02, -0.45, -1.21}.
    return car_camera_points(4.4f, 1.8f, 1.3f, {-0.36f, 1.07f, -0.2f});
}

}  // namespace trov::sample
