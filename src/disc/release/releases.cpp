/*
 * Answers questions about a release's serial from small fixed tables: which discs are known by
 * name, which memory card folders go with the regions, and which region a serial belongs to. The
 * tables are compile-time constants that point to static text, so the spans and names handed out
 * stay valid for the whole run. Names are matched by the exact serial, while the region prefix is
 * matched in any case.
 */
#include "disc/release/releases.h"

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr KnownDisc kKnownDiscs[] = {
    {kSampleSerial, kSampleVersion, "Trovale sample disc (NTSC-U)", nullptr, true},
    {kSamplePalSerial, kSampleVersion, "Trovale sample disc (PAL)", nullptr, true},
};

constexpr Ps2GameDir kPs2GameDirs[] = {
    {Region::ntsc_j, "BJTROV-00001GAMEDATA"},
    {Region::ntsc_u, "BUTROV-00001GAMEDATA"},
    {Region::pal, "BETROV-00002GAMEDATA"},
};

constexpr std::pair<const char*, const char*> kVexlinReleases[] = {
    {kSampleVexlinSerial, "sample disc"},
};

}  // namespace

std::span<const KnownDisc> known_discs() {
    return kKnownDiscs;
}

std::span<const Ps2GameDir> ps2_game_dirs() {
    return kPs2GameDirs;
}

const char* vexlin_release(std::string_view serial) {
    for (const auto& [known, name] : kVexlinReleases) {
        if (serial == known) {
            return name;
        }
    }
    return nullptr;
}

// Drops dots and turns underscores into hyphens, so "TROV_000.01" gives "TROV-00001".
std::string short_serial(std::string_view serial) {
    std::string result;
    for (const char byte : serial) {
        if (byte != '.') {
            result += byte == '_' ? '-' : byte;
        }
    }
    return result;
}

std::optional<Region> region_of_serial(std::string_view serial) {
    static constexpr std::pair<const char*, Region> kPrefixes[] = {
        {"sces", Region::pal},    {"sles", Region::pal},    {"sced", Region::pal},
        {"scps", Region::ntsc_j}, {"slps", Region::ntsc_j}, {"papx", Region::ntsc_j},
        {"pcpx", Region::ntsc_j}, {"scus", Region::ntsc_u}, {"slus", Region::ntsc_u},
    };
    // A serial shorter than four characters gives a shorter prefix that matches no row.
    const std::string prefix = to_lower(serial.substr(0, 4));
    for (const auto& [known, region] : kPrefixes) {
        if (prefix == known) {
            return region;
        }
    }
    // The sample's prefix "trov" is in no row, so its whole serial is compared, and here case
    // matters.
    if (serial == kSampleSerial) {
        return Region::ntsc_u;
    }
    return std::nullopt;
}

}  // namespace trov
