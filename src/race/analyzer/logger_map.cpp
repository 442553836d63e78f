/*
 * Reads a course's logger map and relates it to the track. `parse` checks the header and the mark
 * count before it reads further, and treats the picture as optional. `project` puts a course
 * position on that picture, and `logger_sectors` turns the marks into sector starts through a
 * distance function that the caller supplies.
 */
#include "race/analyzer/logger_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "core/log/log.h"
#include "model/texture/gs_memory.h"
#include "model/texture/tex1.h"

namespace trov::race {
namespace {

constexpr std::string_view kMagic = "LGM0";
constexpr std::size_t kHeaderSize = 56;
constexpr std::size_t kMarkSize = 16;
constexpr std::uint32_t kMostMarks = 64;
constexpr std::size_t kOriginX = 24;
constexpr std::size_t kOriginZ = 28;
constexpr std::size_t kScale = 32;
constexpr std::size_t kAngle = 36;
constexpr std::size_t kPicture = 48;
constexpr std::size_t kMarkCount = 52;
constexpr float kPiAsWritten = 3.1415927f;
constexpr float kCloseInsideLap = 1;
constexpr float kShortestSector = 5;
constexpr std::size_t kMostSectors = 40;

void read_picture(ByteSpan bytes, std::uint32_t offset, LoggerMap& map) {
    try {
        const ByteSpan set = bytes.subspan(offset);
        const Tex1 tex1 = Tex1::parse(set);
        GsMemory memory;
        tex1.upload(set, memory);
        const Tex1::Image image = tex1.decode(memory, 0);
        map.width = static_cast<int>(image.width);
        map.height = static_cast<int>(image.height);
        map.pixels.resize(image.rgba.size() * 4);
        std::memcpy(map.pixels.data(), image.rgba.data(), map.pixels.size());
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Analyzer: logger map picture: %s", error.what());
        // Decoding may throw after some fields are set, so all three are reset and the map counts
        // as having no picture.
        map.width = 0;
        map.height = 0;
        map.pixels.clear();
    }
}

}  // namespace

std::optional<LoggerMap> LoggerMap::parse(ByteSpan bytes) {
    if (bytes.size() < kHeaderSize ||
        std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        return std::nullopt;
    }
    const std::uint32_t count = read_u32(bytes, kMarkCount);
    // The cap bounds the table: 64 marks end at byte 1080. Of each 16-byte mark only the first 12
    // bytes are read.
    if (count > kMostMarks || bytes.size() < kHeaderSize + kMarkSize * count) {
        return std::nullopt;
    }
    LoggerMap map;
    map.origin_x = read_f32(bytes, kOriginX);
    map.origin_z = read_f32(bytes, kOriginZ);
    map.scale = read_f32(bytes, kScale);
    map.angle = read_f32(bytes, kAngle) * kPiAsWritten / 180;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + kMarkSize * i;
        map.marks.push_back(
            {read_f32(bytes, at), read_f32(bytes, at + 4), read_f32(bytes, at + 8)});
    }
    const std::uint32_t picture = read_u32(bytes, kPicture);
    // An offset of 0 stands for no picture, and one beyond the file is passed over without a
    // warning.
    if (picture != 0 && picture < bytes.size()) {
        read_picture(bytes, picture, map);
    }
    return map;
}

std::pair<float, float> LoggerMap::project(float x, float z) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The rotation comes first, so the origin is subtracted in the turned frame and lands on the
    // picture's middle. With no turn, origin 100, scale 2 and width 256, x = 110 gives column 20 +
    // 128 = 148.
    const float column = (std::fma(c, x, -(s * z)) - origin_x) * scale + width * 0.5f;
    const float row = (std::fma(s, x, c * z) - origin_z) * scale + height * 0.5f;
    return {column, row};
}

std::vector<float> logger_sectors(const LoggerMap& map,
                                  const std::function<float(float, float, float)>& distance_of,
                                  float lap_length) {
    std::vector<float> found{0};
    for (const auto& [x, y, z] : map.marks) {
        const float d = distance_of(x, y, z);
        if (d > kCloseInsideLap && d < lap_length - kCloseInsideLap) {
            found.push_back(d);
        }
    }
    std::ranges::sort(found);
    std::vector<float> sectors;
    for (const float d : found) {
        // The gap is measured from the last distance kept: 0, 100, 103 and 106 give 0, 100 and
        // 106.
        if (sectors.empty() || !(d - sectors.back() < kShortestSector)) {
            sectors.push_back(d);
        }
        if (sectors.size() == kMostSectors) {
            break;
        }
    }
    return sectors;
}

}  // namespace trov::race
