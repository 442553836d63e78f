#pragma once

#include "audio/motor/engine_unit.h"

namespace trov {

/// The sound section of an electric mod car.
struct MotorSoundParams {
    /// Scales the pitch.
    float whine_order = 1.0f;
    float whine_level = 1.0f;
    float inverter_level = 1.0f;
};

struct MotorBanks {
    SharedEngineBank engine;
    SharedEngineBank exhaust;
};

/// Synthesises a motor's whine and its inverter's hiss, as banks that play like any engine's.
MotorBanks make_motor_banks(const MotorSoundParams& params);

}  // namespace trov
