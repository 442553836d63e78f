#pragma once

#include <cstdint>
#include <vector>

#include "audio/files/banks/note_maths.h"
#include "audio/files/ps_adpcm.h"

namespace trov::sound {

/// One looped recording. Between its `high_rpm` and the next layer's `low_rpm` the two crossfade.
struct EngineLayer {
    /// The engine speed at which it was recorded.
    std::uint16_t base_rpm = 0;
    std::int16_t low_rpm = 0;
    std::int16_t high_rpm = 0;
    std::int16_t volume = 0;
    /// At the base rpm.
    std::uint32_t pitch = kUnitPitch;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

/// An "ENGN" file: the layers of an engine, an exhaust or the wind, from low rpm to high.
struct EngineBank {
    std::vector<EngineLayer> layers;
    /// Header words that nothing interprets.
    std::uint32_t header_a = 0;
    std::uint32_t header_b = 0;
    SampleData data;

    /// Throws FormatError.
    static EngineBank parse(ByteSpan file);
};

}  // namespace trov::sound
