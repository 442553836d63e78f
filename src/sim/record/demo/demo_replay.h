#pragma once

#include <optional>

#include "core/bytes/bytes.h"
#include "pad/control_inputs.h"
#include "sim/record/stream/control_recorder.h"

namespace trov::race {

/// One of the disc's demonstration runs: a car, and its pad for every step.
struct DemoReplay {
    std::uint32_t time_ms = 0;
    bool plain_pedals = true;  ///< The gearbox is automatic.
    Bytes car_record;          ///< For `equipment_image`.
    std::array<std::uint32_t, 8> condition_words{};
    std::uint32_t kept_value = 0;  ///< Nothing reads it.
    std::uint32_t slot = 0;
    std::uint8_t driver_setting = 0;
    std::uint8_t spec_choice = 0;
    std::int8_t wheel_steering = 0;
    bool pad_byte = true;  ///< The two driving aids.
    bool pad_flag = true;
    std::vector<sim::exact::RawPad> frames;

    /// Nothing for a damaged file, and then `*error`, if given, says why.
    static std::optional<DemoReplay> parse(ByteSpan file, std::string* error = nullptr);

    // One step's controls in three forms. They are idle from the last frame on.
    sim::exact::PadFrame pad_frame(std::size_t step) const;
    sim::exact::RawPad pad_bytes(std::size_t step) const;
    /// Its steering keeps the pad frame's sign: positive is to the left.
    sim::ControlInputs inputs(std::size_t step) const;
};

}  // namespace trov::race
