#pragma once

#include <cstdint>

/// The pad as the disc's menus see it: one bit a control.
namespace trov::menu::flow::pad {

inline constexpr std::uint16_t kUp = 0x0001;
inline constexpr std::uint16_t kDown = 0x0002;
inline constexpr std::uint16_t kLeft = 0x0004;
inline constexpr std::uint16_t kRight = 0x0008;
inline constexpr std::uint16_t kConfirm = 0x0010;
inline constexpr std::uint16_t kCancel = 0x0020;
inline constexpr std::uint16_t kStart = 0x0040;
inline constexpr std::uint16_t kSelect = 0x0080;
inline constexpr std::uint16_t kL1 = 0x0100;
inline constexpr std::uint16_t kR1 = 0x0200;
inline constexpr std::uint16_t kL2 = 0x0400;
inline constexpr std::uint16_t kR2 = 0x0800;

inline constexpr std::uint16_t kDirections = kUp | kDown | kLeft | kRight;
inline constexpr std::uint16_t kRepeating = kDirections | kL1 | kR1 | kL2 | kR2;

/// Auto-repeat: a held direction or shoulder button acts when it is pressed, 31 ticks later, and
/// from then on every fourth tick.
class Repeater {
public:
    /// The bits that act in this tick.
    std::uint16_t step(std::uint16_t held, std::uint16_t pressed) {
        if (pressed & kRepeating) {
            *this = {};
            return pressed & kRepeating;
        }
        if (!(held & kRepeating) || repeat_count_++ < (repeating_ ? 3 : 30)) {
            return 0;
        }
        repeat_count_ = 0;
        repeating_ = true;
        return held & kRepeating;
    }

private:
    int repeat_count_ = 0;
    bool repeating_ = false;
};

}  // namespace trov::menu::flow::pad
