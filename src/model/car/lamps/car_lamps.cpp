/*
 * Reads the head, tail and brake lamps from a car's information section and converts them to and
 * from the richer form that mods edit. Parsing walks three table headers and copies out fixed-size
 * records; the conversions go list by list through the same table of members.
 */
#include "model/car/lamps/car_lamps.h"

#include <algorithm>

#include "model/car/info/car_info_layout.h"

namespace trov::race {
namespace {

using namespace car_info;

// Indexed by `LampList`, so the order here must match that enum.
constexpr std::array kLists = {&CarLampSet::head, &CarLampSet::tail, &CarLampSet::brake};

CarLampRecord read_lamp(ByteSpan record) {
    using namespace lamp_field;
    return {.across = read_le<Vec3>(record, kAcross),
            .faces = read_le<Vec3>(record, kFaces),
            .point = read_le<Vec3>(record, kPoint),
            .test = read_le<Vec3>(record, kTest),
            .scale = read_le<Vec2>(record, kScale),
            .color = read_le<Vec3>(record, kColor),
            .power = read_u32(record, kPower),
            .fade = (record[kFlags] & 1) != 0};
}

}  // namespace

CarLampSet CarLampSet::parse(ByteSpan info) {
    CarLampSet set;
    // The three headers take 24 bytes from offset 64, so a section shorter than 88 bytes gives an
    // empty set.
    if (!fits(info, kLampTables, kLampLists * kTableHeaderSize)) {
        return set;
    }
    for (std::size_t list = 0; list < kLampLists; ++list) {
        const std::size_t header = kLampTables + list * kTableHeaderSize;
        const std::size_t count = std::min<std::size_t>(read_u32(info, header), kMostLampsInList);
        // Kept in 64 bits so that stepping past a large offset cannot wrap back into the section.
        std::uint64_t at = read_u32(info, header + 4);
        for (std::size_t i = 0; i < count && fits(info, at, kLampSize); ++i, at += kLampSize) {
            (set.*kLists[list]).push_back(read_lamp(slice(info, at, kLampSize)));
        }
    }
    return set;
}

LampDefs lamp_defs(const CarLampSet& set) {
    LampDefs defs;
    for (std::size_t list = 0; list < kLampLists; ++list) {
        for (const CarLampRecord& record : set.*kLists[list]) {
            defs[list].push_back({record});
        }
    }
    return defs;
}

// Copying a `LampDef` into a record drops its flash and spoiler settings.
void to_lamp_set(const LampDefs& defs, CarLampSet& set) {
    for (std::size_t list = 0; list < kLampLists; ++list) {
        (set.*kLists[list]).assign(defs[list].begin(), defs[list].end());
    }
}

}  // namespace trov::race
