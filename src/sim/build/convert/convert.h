// Turning a spec block into the parameters that the dynamics run on, bit for bit as the console
// does. Pure functions, callable from any thread.
#pragma once

#include <array>
#include <cstdint>

#include "sim/build/spec_block.h"
#include "sim/car/image/image.h"

namespace trov::sim::exact {

/// The console's image of a car's parameters; it goes to `kParamsImageOffset` of the car's image.
using ParamBlock = std::array<std::uint8_t, kParamsImageSize>;

/// The eight words of a car's condition: odometer, engine wear, oil, dirt and four more.
using ConditionWords = std::array<std::uint32_t, 8>;

struct ConvertInputs {
    /// The `mode` in which the grip percentages apply: that of a computer-driven opponent.
    static constexpr std::int32_t kOpponent = 2;

    const ProgramData* program = nullptr;  ///< not owned
    std::uint32_t address = 0;  ///< of the block on the console; its curves point into it
    std::int32_t mode = 0;      ///< the car's `control`
    /// The start of the race configuration: byte 3 is the power cap in tens of PS, bytes 4..7 and
    /// 8..11 the front and rear grip percentages by drive class.
    std::array<std::uint8_t, 12> config{};
    ConditionWords condition{};

    // Set by `physics_globals`.
    ee::F air;
    Table<8> rolling;  ///< resistance over speed
    ee::F rolling_scale;

    /// Fills the last three members from `program`. Throws what `statics` throws.
    void physics_globals();
};

/// The engine's best figures up to its rev limit.
struct EnginePeak {
    ee::F torque;  ///< kgf m
    ee::F power;   ///< PS
    std::uint32_t torque_rpm = 0;
    std::uint32_t power_rpm = 0;
};

/// Like the console's, it tidies a few bytes of `spec` on the way.
ParamBlock convert_params(SpecBlock& spec, const ConvertInputs& inputs);

/// The fields of a block.
Params read_params(const ParamBlock& block);

EnginePeak engine_peak(const ParamBlock& block, const ConvertInputs& inputs);

}  // namespace trov::sim::exact
