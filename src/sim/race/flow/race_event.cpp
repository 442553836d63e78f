/*
 * Packs race events into single words for the display, with the car in the low four bits of most
 * kinds. `display_bits` gives the mask that matches each layout.
 */
#include "sim/race/flow/race_event.h"

#include <algorithm>

namespace trov::sim::exact {

using Kind = RaceEvent::Kind;

std::uint32_t display_word(const RaceEvent& event) {
    constexpr std::int32_t kLargestValue = 0x07FFFFFF;
    const auto above_car = [&event](std::uint32_t payload) {
        return payload << 4 | static_cast<std::uint32_t>(std::clamp(event.car, 0, 15));
    };
    const std::uint32_t lap = std::clamp(event.lap, 0, 999);
    switch (event.kind) {
    case Kind::lap:
        return above_car(lap << 4);
    case Kind::sector:
        // Lap 12, sector 3 and car 1 pack to 0xC31.
        return above_car(lap << 4 | std::clamp(event.sector, 0, 15));
    case Kind::logger_mark:
    case Kind::time:
    case Kind::difference:
    case Kind::laps_behind:
        // The limit keeps a signed value within 28 bits, so the shift by four loses nothing.
        return above_car(std::clamp(event.value, -kLargestValue, kLargestValue));
    case Kind::top_speed:
        return above_car(std::clamp(ee::to_int(event.speed * ee::F(10)), 0, 9999));
    case Kind::notice:
        return above_car(event.value & 15);
    default:
        return event.car;
    }
}

std::uint32_t display_bits(Kind kind) {
    switch (kind) {
    case Kind::lap:
        // Leaves out bits 4 to 7, which hold the sector in a sector event and are zero here.
        return 0x3FF0F;
    case Kind::sector:
    case Kind::top_speed:
        return 0x3FFFF;
    case Kind::notice:
        return 0xFF;
    default:
        return 0xFFFFFFFF;
    }
}

}  // namespace trov::sim::exact
