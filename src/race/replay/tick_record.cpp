/*
 * Packs one player's controls for a tick into eight bytes and unpacks them again. Steering and
 * pedals become 16-bit integers, while the switches, the steering kind and the driver kind share
 * one byte of flags. The reverse byte passes through unchanged.
 */
#include "race/replay/tick_record.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "sim/car/driver.h"

namespace trov::race {
namespace {

// The same scale serves both directions, so -1 and 1 become -32767 and 32767 and come back
// exactly.
constexpr float kSteerScale = 32767;
constexpr float kPedalScale = 65535;

// Bits of `flags`. The top two are an index into `kDriverKinds`.
constexpr std::uint8_t kHandbrake = 0x01;
constexpr std::uint8_t kShiftUp = 0x02;
constexpr std::uint8_t kShiftDown = 0x04;
constexpr std::uint8_t kAutomatic = 0x08;
constexpr std::uint8_t kStick = 0x10;
constexpr std::uint8_t kButtons = 0x20;
constexpr int kDriverShift = 6;

// A file stores positions in this table, so reordering it would change what saved replays mean.
// Four entries fill the two bits, which keeps the lookup in driver_kind within bounds.
constexpr std::array<std::uint8_t, 4> kDriverKinds = {
    sim::exact::kDriverOwn, sim::exact::kDriverDriveOn, sim::exact::kDriverStopAfterLap,
    sim::exact::kDriverParked};

std::uint16_t pedal_code(float pedal) {
    return saturate_round<std::uint16_t>(std::clamp(pedal, 0.0f, 1.0f) * kPedalScale);
}

// A kind that is not in the table is stored as the first, kDriverOwn.
std::uint8_t driver_code(std::uint8_t kind) {
    const auto found = std::ranges::find(kDriverKinds, kind);
    return found != kDriverKinds.end() ? found - kDriverKinds.begin() : 0;
}

// A steering kind other than stick or buttons sets neither bit and is read back as kSteerNone.
std::uint8_t switch_flags(const sim::ControlInputs& inputs) {
    return (inputs.handbrake ? kHandbrake : 0) | (inputs.shift_up ? kShiftUp : 0) |
           (inputs.shift_down ? kShiftDown : 0) | (inputs.automatic ? kAutomatic : 0) |
           (inputs.steer_kind == sim::kSteerStick ? kStick : 0) |
           (inputs.steer_kind == sim::kSteerButtons ? kButtons : 0);
}

std::uint8_t steer_kind_of(std::uint8_t flags) {
    // Should both bits be set, the stick wins.
    if (flags & kStick) {
        return sim::kSteerStick;
    }
    return flags & kButtons ? sim::kSteerButtons : sim::kSteerNone;
}

}  // namespace

TickRecord TickRecord::of(const sim::ControlInputs& inputs, std::uint8_t driver_kind,
                          std::uint8_t reverse) {
    // The shift binds before the |. Index 2 with just the automatic switch gives 0x80 | 0x08 =
    // 0x88.
    const std::uint8_t flags = switch_flags(inputs) | driver_code(driver_kind) << kDriverShift;
    return {
        .steer = saturate_round<std::int16_t>(std::clamp(inputs.steer, -1.0f, 1.0f) * kSteerScale),
        .throttle = pedal_code(inputs.throttle),
        .brake = pedal_code(inputs.brake),
        .flags = flags,
        .reverse = reverse};
}

// The driver kind and the reverse byte are not part of the result; callers take them from the
// record.
sim::ControlInputs TickRecord::inputs() const {
    return {.steer = steer / kSteerScale,
            .steer_kind = steer_kind_of(flags),
            .throttle = throttle / kPedalScale,
            .brake = brake / kPedalScale,
            .handbrake = (flags & kHandbrake) != 0,
            .shift_up = (flags & kShiftUp) != 0,
            .shift_down = (flags & kShiftDown) != 0,
            .automatic = (flags & kAutomatic) != 0};
}

std::uint8_t TickRecord::driver_kind() const {
    return kDriverKinds[flags >> kDriverShift];
}

}  // namespace trov::race
