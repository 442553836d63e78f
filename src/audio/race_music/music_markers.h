#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "audio/files/mads_index.h"

namespace trov::race {

/// A steady beat (list 1), bars (2) and phrases of random length (3 and 4), for music that has no
/// markers of its own.
sound::MadsMarkers fallback_markers(double seconds, std::uint64_t seed);
/// The same, written over `markers` in the room they have.
void fill_fallback_markers(double seconds, std::uint64_t seed, sound::MadsMarkers& markers);
/// No markers, with room in each list for those of a piece of unknown length (half an hour), so
/// that following a new piece of about that length or less takes no new room.
sound::MadsMarkers fallback_room();

/// Follows the markers of the piece that is playing, so that replay cameras can cut on the music.
class MusicMarkers {
public:
    static constexpr float kNever = std::numeric_limits<float>::max();

    MusicMarkers() : markers(fallback_room()) { start(nullptr); }

    /// Null follows nothing. The piece's markers are copied over the last piece's.
    void start(const sound::MadsMarkers* piece);
    /// `position` is how far the piece has been heard, in seconds.
    void step(double position);
    /// Room for following a piece with those markers without new memory.
    void keep_room_for(const sound::MadsMarkers& piece) { sound::keep_room_for(markers, piece); }

    /// For each list, the seconds to its next marker; just below zero as one is passed.
    std::array<float, sound::kMarkerLists> until;
    /// The last step passed a marker, or was the first.
    std::array<bool, sound::kMarkerLists> fired;

private:
    void step_list(std::size_t list, float now);

    sound::MadsMarkers markers;
    std::array<std::size_t, sound::kMarkerLists> next;
    bool first = true;
};

}  // namespace trov::race
