#pragma once

#include <atomic>
#include <optional>

#include "audio/files/music_stream.h"

namespace trov {

struct Loudness {
    double lufs = 0;
    /// The largest sample, as a fraction of full scale.
    float peak = 0;
};

/// Integrated loudness after ITU-R BS.1770, of up to twenty minutes from the stream's position. A
/// mono stream counts as played on both speakers. None for silence, for less than 0.4 s, and once
/// `cancel` is set. What the stream throws passes through.
std::optional<Loudness> measure_loudness(MusicStream& stream,
                                         const std::atomic<bool>* cancel = nullptr);

}  // namespace trov
