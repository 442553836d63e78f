#pragma once

#include <cstdint>

namespace trov::sim::exact {

/// What drawing needs to know of a car with moving body parts.
struct SpecialLook {
    float wing_pos = 0;
    float lift = 0.5f;
    float wobble = 0.5f;
    std::int32_t face_shown = 0;
    float face_blend = 0;
    std::int32_t look_mood = 0;
    std::int32_t look_event = 0;
};

}  // namespace trov::sim::exact
