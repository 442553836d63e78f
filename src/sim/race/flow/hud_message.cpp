/*
 * Loads how long each HUD message lasts and puts messages on a car. `hud_messages` builds the
 * table from the program's data, and `hud_message` consults it to decide whether a new message may
 * take over the car's current one.
 */
#include "sim/race/flow/hud_message.h"

#include "sim/car/car.h"
#include "sim/car/units.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint32_t kCommonMessages = 16;
constexpr std::uint32_t kForGood = 255;

std::uint32_t stored_duration(const ProgramData& program, std::uint32_t message) {
    using Table = ProgramData::Table;
    const Table table = message < kCommonMessages ? Table::hud_messages : Table::pod_messages;
    if (table == Table::pod_messages && !program.has(table)) {
        return 0;
    }
    // An entry takes 8 bytes with its duration in the second word, so message 17 reads offset 12
    // of the pod table.
    return program.w(table, 8 * (message % kCommonMessages) + 4);
}

}  // namespace

HudDurations hud_messages(const ProgramData& program) {
    // The PAL release counts its durations in fiftieths.
    const bool stretched = program.reference[ProgramData::Table::hud_messages] == Program::pal &&
                           !fifty_steps(program.behaviour);
    HudDurations durations;
    for (std::uint32_t message = 0; message < durations.size(); ++message) {
        const std::uint32_t stored = stored_duration(program, message);
        // A stored 50 becomes 60 ticks, the same second at sixty steps. 255 is left alone because
        // it is a marker, not a length.
        durations[message] = stretched && stored != kForGood ? stored * 6 / 5 : stored;
    }
    return durations;
}

void hud_message(Car& car, const HudDurations& durations, HudMessage message) {
    const auto number = static_cast<std::uint8_t>(message);
    // Numbers past the table fold back by 16, so 18 would use the duration of 2.
    const std::uint32_t duration =
        durations[number < durations.size() ? number : number % kCommonMessages];
    if (duration != 0 || car.x51d == 0) {
        car.x51c = number;
        car.x51d = static_cast<std::uint8_t>(duration);
    }
}

HudMessage auto_drive_message(const Car& car) {
    return car.full_throttle ? HudMessage::auto_drive_full_throttle : HudMessage::auto_drive;
}

}  // namespace trov::sim::exact
