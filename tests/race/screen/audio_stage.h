#pragma once

#include <cstdint>

#include "race/screen/sounds/race_audio.h"

namespace trov::test {

/// Hands a test the countdown that the race's sounds have beeped, which only a mixer beeps.
struct AudioStage {
    static void beep(race_screen::RaceAudio& audio, std::int32_t number) {
        audio.countdown_shown_ = number;
    }
    static std::int32_t beeped(const race_screen::RaceAudio& audio) {
        return audio.countdown_shown_;
    }
};

}  // namespace trov::test
