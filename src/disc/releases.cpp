/*
 * Looks up known discs and Vexlin names in constant tables whose text lasts for the whole run, and
 * rewrites serials into their short form.
 */
#include "disc/releases.h"

namespace trov {
namespace {

constexpr KnownDisc kKnownDiscs[] = {
    {kSampleSerial, kSampleVersion, "Trovale sample disc (NTSC-U)", nullptr, true},
    {kSamplePalSerial, kSampleVersion, "Trovale sample disc (PAL)", nullptr, true},
};

constexpr std::pair<const char*, const char*> kVexlinReleases[] = {
    {kSampleVexlinSerial, "sample disc"},
};

}  // namespace

std::span<const KnownDisc> known_discs() {
    return kKnownDiscs;
}

// Matches the whole serial, case included.
const char* vexlin_release(std::string_view serial) {
    for (const auto& [known, name] : kVexlinReleases) {
        if (serial == known) {
            return name;
        }
    }
    return nullptr;
}

// Other characters pass unchanged: "TROV_000.03" becomes "TROV-00003", and an empty serial stays
// empty.
std::string short_serial(std::string_view serial) {
    std::string result;
    for (const char byte : serial) {
        if (byte != '.') {
            result += byte == '_' ? '-' : byte;
        }
    }
    return result;
}

}  // namespace trov
