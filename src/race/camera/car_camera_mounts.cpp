/*
 * Turns the info section of a parsed car file into camera mounts: a count and a table offset are
 * read from fixed places, checked, then followed to the records. A parse or read that throws a
 * standard exception gives an empty list, as does a table that fails a check.
 */
#include "race/camera/car_camera_mounts.h"

#include <exception>
#include "core/bytes/byte_reader.h"

#include "model/car/car_file.h"

namespace trov::race {
namespace {

constexpr std::size_t kCountOffset = 104;
constexpr std::size_t kTableOffset = 108;
constexpr std::size_t kLeastSection = 112;
constexpr std::size_t kRecordSize = 64;
constexpr std::uint32_t kMostMounts = 64;

std::vector<CarMount> read_mounts(ByteSpan info) {
    if (info.size() < kLeastSection) {
        return {};
    }
    const std::uint32_t count = read_u32(info, kCountOffset);
    const std::uint64_t table = read_u32(info, kTableOffset);
    // The count is bounded first, so the largest table asked for is 64 * 64 = 4096 bytes.
    if (count == 0 || count > kMostMounts ||
        !fits(info, table, std::uint64_t{count} * kRecordSize)) {
        return {};
    }
    std::vector<CarMount> mounts(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Eight words are read from the front of a record; the stride stays 64 bytes.
        ByteReader in(slice(info, table + i * kRecordSize, kRecordSize));
        CarMount& mount = mounts[i];
        mount.position.x = in.f32();
        mount.position.y = in.f32();
        mount.position.z = in.f32();
        mount.pitch = in.f32();
        mount.yaw = in.f32();
        mount.roll = in.f32();
        mount.focal = in.f32();
        mount.extra = in.u32();
    }
    return mounts;
}

}  // namespace

std::vector<CarMount> car_camera_mounts(ByteSpan car_file) {
    try {
        return read_mounts(CarFile::parse(car_file).info);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace trov::race
