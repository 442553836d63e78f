/*
 * Reads a CRSS section by following offsets: the header names one list per kind of ambience, a
 * list names its emitters, and an emitter is followed directly by its points. Offsets all count
 * from the start of the section, and each is checked before it is followed.
 */
#include "audio/files/crss.h"

#include "audio/files/checks.h"

namespace trov::sound {
namespace {

constexpr std::size_t kListOffsetsAt = 20;
constexpr std::size_t kEmitterSize = 48;

CrssEmitter read_emitter(ByteSpan section, std::uint64_t offset) {
    require(fits(section, offset, kEmitterSize), "CRSS: emitter out of range");
    // The first word is the number of points, each 16 bytes: a position and then its level.
    const Table points{offset + kEmitterSize, read_u32(section, offset), 16};
    points.check(section, 1024, "CRSS: bad point count");
    CrssEmitter emitter{read_le<Vec3>(section, offset + 16), read_le<Vec3>(section, offset + 32)};
    for (std::size_t i = 0; i < points.count; ++i) {
        const ByteSpan point = points.record(section, i);
        emitter.points.push_back({read_le<Vec3>(point, 0), read_f32(point, 12)});
    }
    return emitter;
}

}  // namespace

CrssData CrssData::parse(ByteSpan section) {
    require_header(section, "CRSS", 40, "not a CRSS section");
    CrssData data;
    for (std::size_t kind = 0; kind < kAmbienceKinds; ++kind) {
        // Five list offsets from byte 20 on end at byte 40, the header size that was just
        // required.
        const std::uint64_t list = read_u32(section, kListOffsetsAt + 4 * kind);
        require(fits(section, list, 4), "CRSS: list out of range");
        // A list is its count and then that many emitter offsets, so the table starts 4 bytes in.
        const Table offsets{list + 4, read_u32(section, list), 4};
        offsets.check(section, 256, "CRSS: bad list count");
        for (std::size_t i = 0; i < offsets.count; ++i) {
            data.lists[kind].push_back(
                read_emitter(section, read_u32(offsets.record(section, i), 0)));
        }
    }
    return data;
}

}  // namespace trov::sound
