/*
 * Keeps a pad's button bits, pressures and stick positions in step, merges several pads into one
 * and maps buttons and axes to names. Each axis is held twice, as the console's byte and as a
 * float. `set_axis` writes both, and `axis_fine` compares them to decide which one to believe.
 */
#include "pad/pad_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trov {
namespace {

// Indexed by enumerator value, so the order must match `PadButton`.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "Select", "L3", "R3", "Start", "Up",       "Right",  "Down",  "Left",
    "L2",     "R2", "L1", "R1",    "Triangle", "Circle", "Cross", "Square"};
constexpr std::array<std::string_view, kPadAxisCount> kAxisNames = {"LX", "LY", "RX", "RY"};

// The position of a match in the table becomes the enumerator, and a name that matches no entry
// gives nothing.
template <class Enum>
std::optional<Enum> find_name(std::span<const std::string_view> names, std::string_view name) {
    // Taking `unsigned char` matters because `std::tolower` is undefined for negative values other
    // than EOF.
    const auto same_letter = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::ranges::equal(names[i], name, same_letter)) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

bool senses_pressure(PadButton button) {
    // Relies on the enum order: Select, L3, R3 and Start come first and are simply on or off.
    return button > PadButton::Start;
}

}  // namespace

void PadState::press(PadButton button, float value) {
    const long level = senses_pressure(button) ? std::lround(value * 255.0f) : 255;
    std::uint8_t& stored = pressure[pad_index(button)];
    // The lower bound of 1 keeps a held button from having zero pressure, even when `value` is 0.
    // A half press is 127.5, stored as 128.
    stored = std::max(stored, static_cast<std::uint8_t>(std::clamp(level, 1L, 255L)));
    buttons |= pad_bit(button);
}

std::uint8_t PadState::axis_byte(float x) {
    if (x < -1.0f) {
        return 0;
    }
    // Maps -1 to 0 and 1 to 255. The centre gives 127.5, which `std::lround` takes away from zero
    // to 128, the neutral byte.
    return static_cast<std::uint8_t>(std::lround((std::min(x, 1.0f) + 1.0f) * 127.5f));
}

void PadState::set_axis(PadAxis a, float x) {
    fine[pad_index(a)] = std::clamp(x, -1.0f, 1.0f);
    axes[pad_index(a)] = axis_byte(x);
}

float PadState::axis_fine(PadAxis a) const {
    const float stored = fine[pad_index(a)];
    // A mismatch means the byte was changed without `set_axis`, so the float is stale.
    if (axis(a) == axis_byte(stored)) {
        return stored;
    }
    const float offset = static_cast<float>(axis(a) - 128);
    // The two sides differ in length around 128, so each has its own divisor: byte 0 gives
    // -128/128 = -1 and byte 255 gives 127/127 = 1.
    return offset / (offset < 0.0f ? 128.0f : 127.0f);
}

PadState merge_pads(std::span<const PadState> pads) {
    PadState merged;
    for (const PadState& pad : pads) {
        merged.buttons |= pad.buttons;
        merged.connected |= pad.connected;
        merged.extras |= pad.extras;
        for (std::size_t i = 0; i < kPadButtonCount; ++i) {
            merged.pressure[i] = std::max(merged.pressure[i], pad.pressure[i]);
        }
        for (std::size_t i = 0; i < kPadAxisCount; ++i) {
            const auto axis = static_cast<PadAxis>(i);
            // The strict comparison lets the earlier pad win a tie. Byte and float are copied
            // together, otherwise `axis_fine` would find them at odds.
            if (std::abs(pad.axis_fine(axis)) > std::abs(merged.axis_fine(axis))) {
                merged.axes[i] = pad.axes[i];
                merged.fine[i] = pad.fine[i];
            }
        }
    }
    return merged;
}

std::string_view pad_button_name(PadButton button) {
    return kButtonNames[pad_index(button)];
}

std::string_view pad_axis_name(PadAxis axis) {
    return kAxisNames[pad_index(axis)];
}

std::optional<PadButton> pad_button_from_name(std::string_view name) {
    return find_name<PadButton>(kButtonNames, name);
}

std::optional<PadAxis> pad_axis_from_name(std::string_view name) {
    return find_name<PadAxis>(kAxisNames, name);
}

}  // namespace trov
