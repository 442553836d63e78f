/*
 * Folds a pad's buttons and left stick into one word of menu bits, so a menu need not know which
 * control a direction or a confirm came from.
 */
#include "menu/flow/pad_word.h"

#include "menu/flow/pad_bits.h"
#include "pad/pad_state.h"

namespace trov::menu::flow::pad {
namespace {

// Both limits are exclusive: 63 is up or left, while 64 to 192 is neutral.
constexpr std::uint8_t kStickLow = 64;
constexpr std::uint8_t kStickHigh = 192;

std::uint16_t bit_if(bool on, std::uint16_t bit) {
    return on ? bit : 0;
}

}  // namespace

std::uint16_t menu_keys(const PadState& pad) {
    const std::uint8_t lx = pad.axis(PadAxis::LX);
    const std::uint8_t ly = pad.axis(PadAxis::LY);
    // Sources are joined, not ranked: d-pad Left with the stick pushed right sets both bits,
    // 0x0004 | 0x0008 = 0x000C.
    return bit_if(pad.held(PadButton::Up) || ly < kStickLow, kUp) |
           bit_if(pad.held(PadButton::Down) || ly > kStickHigh, kDown) |
           bit_if(pad.held(PadButton::Left) || lx < kStickLow, kLeft) |
           bit_if(pad.held(PadButton::Right) || lx > kStickHigh, kRight) |
           bit_if(pad.held(PadButton::Cross) || pad.held(PadButton::Circle), kConfirm) |
           bit_if(pad.held(PadButton::Triangle) || pad.held(PadButton::Square), kCancel) |
           bit_if(pad.held(PadButton::Start), kStart) |
           bit_if(pad.held(PadButton::Select), kSelect) | bit_if(pad.held(PadButton::L1), kL1) |
           bit_if(pad.held(PadButton::R1), kR1) | bit_if(pad.held(PadButton::L2), kL2) |
           bit_if(pad.held(PadButton::R2), kR2);
}

}  // namespace trov::menu::flow::pad
