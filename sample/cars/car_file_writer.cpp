/*
 * Serialises a car's parts into binary sections and containers. The writers share one pattern: a
 * header of fixed size is reserved first, the data is appended, and the offsets and counts are
 * patched into the header once they are known. Offsets count from the start of the section or file
 * being written, so a finished section can be placed anywhere in a car file without changes.
 */
#include "sample/cars/car_file_writer.h"

#include "core/bytes/byte_writer.h"
#include "model/car/info/car_info_layout.h"

namespace trov::sample {
namespace {

namespace info = car_info;

constexpr std::size_t kInfoHeaderSize = 112;
constexpr std::size_t kCarHeaderSize = 64;
constexpr std::size_t kTyreHeaderSize = 32;
constexpr std::size_t kWheelHeaderSize = 32;
constexpr std::size_t kBrakeHeaderSize = 40;

void write_vec3(ByteWriter& out, Vec3 value) {
    out.f32(value.x);
    out.f32(value.y);
    out.f32(value.z);
}

void write_brake(ByteWriter& out, std::size_t at, const BrakeEntry& brake) {
    // Zero in the file stands for no part, so real kinds are shifted up: caliper 0 is stored as 2
    // and disc 0 as 1, while -1 becomes 0 for both.
    out.patch<std::int32_t>(at, brake.caliper < 0 ? 0 : brake.caliper + 2);
    out.patch<std::int32_t>(at + 4, brake.disc < 0 ? 0 : brake.disc + 1);
    out.patch<float>(at + 8, brake.radius);
    out.patch<float>(at + 12, brake.offset);
    out.patch<float>(at + 16, brake.caliper_degrees);
}

void write_lamp(ByteWriter& out, const race::CarLampRecord& lamp) {
    // The field offsets count from the record's own start, as lamps follow one another in a table.
    // Fields must be written in rising order of offset, because padding only moves forward.
    const std::size_t start = out.size();
    write_vec3(out, lamp.across);
    out.pad_to(start + race::lamp_field::kFaces);
    write_vec3(out, lamp.faces);
    out.pad_to(start + race::lamp_field::kPoint);
    write_vec3(out, lamp.point);
    out.pad_to(start + race::lamp_field::kScale);
    out.f32(lamp.scale.x);
    out.f32(lamp.scale.y);
    out.pad_to(start + race::lamp_field::kTest);
    write_vec3(out, lamp.test);
    write_vec3(out, lamp.color);
    out.u32(lamp.power);
    out.u8(lamp.fade ? 1 : 0);
    out.pad_to(start + info::kLampSize);
}

/// Appends the records and names them in the table header at `header`.
template <typename Records, typename Write>
void write_table(ByteWriter& out, std::size_t header, const Records& records, Write write) {
    // Aligning comes before the offset is taken, so that the offset names the first record and not
    // the padding. An empty list still gets an offset, with a count of 0.
    out.align(16);
    out.patch_u32(header, records.size());
    out.patch_u32(header + 4, out.size());
    for (const auto& record : records) {
        write(record);
    }
}

}  // namespace

Bytes write_car_info(const CarInfo& car) {
    ByteWriter out;
    out.fixed_string(info::kMagic, 4);
    // The whole header has to exist before the brakes and table headers are patched into it.
    out.zeros(kInfoHeaderSize - 4);
    for (std::size_t axle = 0; axle < car.brakes.size(); ++axle) {
        write_brake(out, info::kBrakes + axle * info::kBrakeSize, car.brakes[axle]);
    }
    // The order is the file's: head, tail, brake. It must have an entry for each of the kLampLists
    // tables.
    const std::vector<race::CarLampRecord>* lists[] = {&car.lamps.head, &car.lamps.tail,
                                                       &car.lamps.brake};
    for (std::size_t list = 0; list < race::kLampLists; ++list) {
        write_table(out, info::kLampTables + list * info::kTableHeaderSize, *lists[list],
                    [&](const race::CarLampRecord& lamp) { write_lamp(out, lamp); });
    }
    write_table(out, info::kSparkTable, car.spark_points, [&](Vec3 point) {
        write_vec3(out, point);
        out.u32(0);
    });
    write_table(out, info::kCameraTable, car.cameras, [&](const race::CarMount& mount) {
        write_vec3(out, mount.position);
        out.f32(mount.pitch);
        out.f32(mount.yaw);
        out.f32(mount.roll);
        out.f32(mount.focal);
        out.u32(mount.extra);
        // The fields above take 32 bytes, seven floats and one word; the rest of the record is
        // zero.
        out.zeros(info::kCameraSize - 32);
    });
    out.align(16);
    return out.take();
}

Bytes write_tyre_section(Bytes textures, std::uint32_t repeats, std::uint32_t flags,
                         float shininess) {
    ByteWriter out;
    out.fixed_string("ZVTR", 16);
    out.u32(repeats);
    out.u32(flags);
    out.f32(shininess);
    out.u32(kTyreHeaderSize);
    out.bytes(textures);
    return out.take();
}

Bytes write_wheel_file(const Bytes& model) {
    ByteWriter out;
    out.fixed_string("ZVTW", 12);
    // The size counts the header too: a rim of 1000 bytes gives 1032.
    out.u32(kWheelHeaderSize + model.size());
    out.zeros(12);
    out.u32(kWheelHeaderSize);
    out.bytes(model);
    return out.take();
}

Bytes write_car_file(const CarFileSections& sections) {
    ByteWriter out;
    out.zeros(kCarHeaderSize);
    const Bytes* parts[] = {&sections.info, &sections.model, &sections.tyre, &sections.wheel};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        out.align(16);
        // Words 1 to 4 of the header take the offsets of the four parts, in the order of `parts`.
        // A part that ends at 324 leaves the next one to start at 336.
        out.patch_u32(4 + 4 * i, out.size());
        out.bytes(*parts[i]);
    }
    // Word 5 is the end of the last part, without padding.
    out.patch_u32(20, out.size());
    return out.take();
}

Bytes write_brake_bin(const BrakeBin& brakes) {
    ByteWriter out;
    // The name is padded out to the full header, which the patches below then fill in.
    out.fixed_string("ZVBR", kBrakeHeaderSize);
    out.patch<std::int32_t>(20, 0);
    out.patch<std::int32_t>(24, brakes.caliper_texture_base);
    out.patch<std::int32_t>(28, brakes.glow_texture);
    // The header holds offsets but no counts. Disc records take 16 bytes and caliper records 32,
    // so two discs put the calipers at 40 + 32 = 72.
    out.patch_u32(32, out.size());
    for (const std::uint32_t flags : brakes.discs) {
        out.u32(flags);
        out.zeros(12);
    }
    out.patch_u32(36, out.size());
    for (const auto& caliper : brakes.calipers) {
        for (const float value : caliper) {
            out.f32(value);
        }
        out.zeros(16);
    }
    out.align(16);
    out.patch_u32(16, out.size());
    out.bytes(brakes.textures);
    return out.take();
}

}  // namespace trov::sample
