#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

// The "MADS" index of the streamed music. Every failure is a FormatError.

namespace trov {
namespace sound {

constexpr const char* kMadsIndexPath = "bgm/ads.inf";
constexpr std::size_t kMadsGroups = 17;
constexpr std::size_t kMarkerLists = 32;

/// Moments of a piece on which replay cameras may cut.
struct MadsMarkers {
    /// Marker units to a second.
    std::uint32_t rate = 0;
    /// The period after which the markers repeat.
    std::uint32_t length = 0;
    /// Ascending times.
    std::array<std::vector<std::uint32_t>, kMarkerLists> tracks{};

    bool any() const;
};

/// Room in each list of `room` for those of `markers`, so that copying them over takes no new
/// memory.
void keep_room_for(MadsMarkers& room, const MadsMarkers& markers);

struct MadsTrack {
    std::string name;
    /// In "bgm/".
    std::string file;
    std::string title;
    std::string artist;
    MadsMarkers markers{};
};

struct MadsIndex {
    std::vector<std::vector<MadsTrack>> groups;

    static MadsIndex parse(ByteSpan file);
    /// Offset 0 stands for no markers.
    static MadsMarkers parse_markers(ByteSpan file, std::uint32_t offset);
};

}  // namespace sound

struct BgmTrack {
    std::string name;
    std::string file;
    std::string title;
    std::string artist;
};

/// Each file of the index once. It finds the records by their shape, not through the groups.
std::vector<BgmTrack> parse_bgm_index(ByteSpan file);

}  // namespace trov
