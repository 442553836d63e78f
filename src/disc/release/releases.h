#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "disc/release/region.h"

namespace trov {

/// The serials of the sample discs, the only releases known by name. Any other disc opens as
/// unverified.
constexpr const char* kSampleSerial = "TROV_000.01";
constexpr const char* kSamplePalSerial = "TROV_000.02";
constexpr const char* kSampleVexlinSerial = "TROV_000.03";
constexpr const char* kSampleVersion = "1.00";

/// One release of the first game, identified by serial and version together.
struct KnownDisc {
    const char* serial;
    const char* version;
    const char* title;
    const char* files;  ///< the fingerprint of an untouched copy, or null
    bool verified;      ///< false: only reported to work
};

std::span<const KnownDisc> known_discs();

/// The folder that the first game's saves take on a memory card in one region: a region prefix,
/// the release's serial and "GAMEDATA".
struct Ps2GameDir {
    Region region;
    const char* name;
};

std::span<const Ps2GameDir> ps2_game_dirs();

/// The name of a Vexlin-edition release, or null.
const char* vexlin_release(std::string_view serial);

/// The region of a release's serial, by its maker's prefix; none for an unknown one.
std::optional<Region> region_of_serial(std::string_view serial);

/// "ABCD_123.45" becomes "ABCD-12345".
std::string short_serial(std::string_view serial);

}  // namespace trov
