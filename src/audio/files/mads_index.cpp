/*
 * Reads MADS indexes in two ways. `MadsIndex::parse` follows the header's group table to the track
 * records, their strings and their marker blocks, and throws on anything out of range.
 * `parse_bgm_index` ignores the group table and scans the file for words that look like a track
 * record, passing over whatever does not fit. Both work with records of the same size.
 */
#include "audio/files/mads_index.h"

#include <algorithm>
#include <optional>
#include <set>

#include "audio/files/checks.h"
#include "core/bytes/byte_reader.h"

namespace trov {
namespace sound {
namespace {

constexpr std::size_t kTrackSize = 20;
constexpr std::size_t kMarkerBlockSize = 268;
constexpr std::size_t kMarkerCountsAt = 12;
constexpr std::size_t kMarkerOffsetsAt = 140;
constexpr const char* kBadMarkers = "MADS: marker track out of range";

MadsMarkers read_markers(ByteSpan file, std::uint64_t offset, Budget& budget) {
    if (offset == 0) {
        return {};
    }
    require(fits(file, offset, kMarkerBlockSize), "MADS: info block out of range");
    // Runs on to the end of the file, because the marker lists are addressed from the start of the
    // block and may lie beyond its fixed part.
    const ByteSpan block = slice(file, offset);
    MadsMarkers markers{read_u32(block, 4), read_u32(block, 8)};
    for (std::size_t list = 0; list < kMarkerLists; ++list) {
        const Table times{read_u32(block, kMarkerOffsetsAt + 4 * list),
                          read_u32(block, kMarkerCountsAt + 4 * list), 4};
        // An empty list is skipped before the check, so its offset may hold anything.
        if (times.count == 0) {
            continue;
        }
        times.check(block, 65536, kBadMarkers);
        // Many tracks can point at the same block and each gets its own copy, so the cost is
        // charged per copy and not per byte of file.
        budget.spend(times.count * times.record_size);
        for (std::size_t i = 0; i < times.count; ++i) {
            markers.tracks[list].push_back(read_u32(times.record(block, i), 0));
        }
    }
    return markers;
}

}  // namespace

bool MadsMarkers::any() const {
    return std::ranges::any_of(tracks, [](const auto& list) { return !list.empty(); });
}

void keep_room_for(MadsMarkers& room, const MadsMarkers& markers) {
    for (std::size_t list = 0; list < kMarkerLists; ++list) {
        std::vector<std::uint32_t>& kept = room.tracks[list];
        // Only capacity grows; the markers already in `room` stay as they are.
        kept.reserve(std::max(kept.capacity(), markers.tracks[list].size()));
    }
}

MadsMarkers MadsIndex::parse_markers(ByteSpan file, std::uint32_t offset) {
    Budget budget(kIndexLimit, kBadMarkers);
    return read_markers(file, offset, budget);
}

MadsIndex MadsIndex::parse(ByteSpan file) {
    require_header(file, "MADS", 16 + 8 * kMadsGroups, "not a MADS index");
    const Table groups{16, kMadsGroups, 8};
    MadsIndex index;
    // One budget serves all groups, so strings and markers together stay within the limit for the
    // whole index.
    Budget budget(kIndexLimit, kBadMarkers);
    for (std::size_t group = 0; group < groups.count; ++group) {
        const ByteSpan entry = groups.record(file, group);
        const Table records{read_u32(entry, 0), read_u32(entry, 4), kTrackSize};
        records.check(file, 256, "MADS: bad group");
        // Added even when a group has no tracks, so that positions in `groups` match those in the
        // file.
        std::vector<MadsTrack>& tracks = index.groups.emplace_back();
        for (std::size_t i = 0; i < records.count; ++i) {
            ByteReader in(records.record(file, i));
            const auto text = [&] {
                return read_index_string(file, in.u32(), budget,
                                         "MADS: string offset out of range");
            };
            // Each `text()` takes the next word of the record, and braces evaluate left to right:
            // four string offsets, then the marker block's, 20 bytes in all.
            tracks.push_back(
                {text(), text(), text(), text(), read_markers(file, in.u32(), budget)});
        }
    }
    return index;
}

}  // namespace sound

namespace {

constexpr std::size_t kLongestText = 256;

std::string display_text(ByteSpan file, std::uint32_t offset) {
    if (offset >= file.size()) {
        return {};
    }
    return read_fixed_string(file, offset, std::min(kLongestText, file.size() - offset));
}

/// Only a text that is properly terminated and of a sensible length.
std::optional<std::string> name_text(ByteSpan file, std::uint32_t offset) {
    std::string text = display_text(file, offset);
    // Text that fills the limit or reaches the end of the file has no terminator. In a file of
    // 1000 bytes, 10 characters at 990 are refused, while 9 and a zero pass. An offset outside the
    // file fails here too.
    if (text.size() == kLongestText || offset + text.size() >= file.size()) {
        return std::nullopt;
    }
    return text;
}

std::optional<BgmTrack> track_at(ByteSpan file, std::size_t at) {
    const std::optional<std::string> name = name_text(file, read_u32(file, at));
    const std::optional<std::string> path = name_text(file, read_u32(file, at + 4));
    // What marks a record is a path that ends in ".ads" and begins with the name, such as "abc"
    // and "abc.ads". The other two texts are not tested.
    if (!name || !path || !path->ends_with(".ads") || !path->starts_with(*name)) {
        return std::nullopt;
    }
    return BgmTrack{*name, *path, display_text(file, read_u32(file, at + 8)),
                    display_text(file, read_u32(file, at + 12))};
}

}  // namespace

std::vector<BgmTrack> parse_bgm_index(ByteSpan file) {
    sound::require_header(file, "MADS", 4, "not a MADS index");
    std::vector<BgmTrack> tracks;
    std::set<std::string> seen;
    for (std::size_t at = 8; fits(file, at, sound::kTrackSize);) {
        const std::optional<BgmTrack> track = track_at(file, at);
        // The first record for a file wins; a repeat is not added, but is still stepped over
        // whole.
        if (track && seen.insert(track->file).second) {
            tracks.push_back(*track);
        }
        // After a miss the scan tries the next word, so records are found at any multiple of 4: a
        // hit at 8 continues at 28, a miss at 12.
        at += track ? sound::kTrackSize : 4;
    }
    return tracks;
}

}  // namespace trov
