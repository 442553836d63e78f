#pragma once

#include "audio/cars/sound_laws.h"
#include "audio/motor/engine_unit.h"
#include "core/maths/vec.h"

namespace trov::race {

constexpr const char* kWindBankPath = "sound/rn_01.es";

/// One tick of the air rushing past a car at that offset, to the right and ahead.
inline void update_wind(EngineUnit& unit, VoiceMixer& mixer, car_sound::Wind wind, SoundView view,
                        Vec2 offset, float pitch_factor) {
    const float gain = sfx_gain(view, SfxChannel::wind) * distance_gain(offset.x, offset.y);
    unit.update_at(mixer, static_cast<float>(wind.rpm), gain * wind.level, offset.x, offset.y,
                   pitch_factor);
}

}  // namespace trov::race
