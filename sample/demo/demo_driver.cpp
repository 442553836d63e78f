/*
 * Drives an event's sample car with a scripted pad and keeps the inputs as a demo. drive_demo
 * first makes the replay's entry, builds a race record from it through demo_race, and sets up the
 * race from that record, so the run is driven on the race that the replay describes. It then
 * alternates between drive, which picks a pad from the car's state, and a step of the race. The
 * time is filled in last, once the car has finished.
 */
#include "sample/demo/demo_driver.h"

#include <algorithm>
#include <stdexcept>

#include "data/database/car_database.h"
#include "sample/course/courses.h"
#include "sample/driver/line_driver.h"
#include "sample/race/sample_race.h"
#include "sim/record/demo/demo_record.h"

namespace trov::sample {
namespace {

using namespace sim::exact;

// 36,000 steps, which are ten minutes at 60 steps a second.
constexpr std::size_t kMostSteps = 10 * 60 * 60;
constexpr float kLookAhead = 14;   // metres along the racing line
constexpr float kCaution = 0.95f;  // of the speed that the AI would take
constexpr float kSlowest = 8;
constexpr float kFastest = 45;

// The console's image of a car's equipment: the car, its parts in this order, then its settings.
constexpr std::size_t kPartsAt = 24;
constexpr std::size_t kSettingsAt = 240;
// A part's place here fixes its offset: the chassis, at index 2, goes to 24 + 8 * 2 = 40. The 26
// parts end at byte 232, so only one more would fit before the settings at 240.
constexpr data::TableId kImageParts[] = {
    data::TableId::brake,          data::TableId::brake_controller,
    data::TableId::chassis,        data::TableId::engine,
    data::TableId::drivetrain,     data::TableId::gear,
    data::TableId::suspension,     data::TableId::lsd,
    data::TableId::front_tire,     data::TableId::rear_tire,
    data::TableId::steer,          data::TableId::lightweight,
    data::TableId::racing_modify,  data::TableId::port_polish,
    data::TableId::engine_balance, data::TableId::displacement,
    data::TableId::computer,       data::TableId::na_tune,
    data::TableId::turbine_kit,    data::TableId::flywheel,
    data::TableId::clutch,         data::TableId::propeller_shaft,
    data::TableId::muffler,        data::TableId::intercooler,
    data::TableId::ascc,           data::TableId::tcsc,
};

Bytes equipment_bytes(const Equipment& equipment) {
    Bytes image(kEquipmentImageSize);
    store_le<std::uint64_t>(image, 0, equipment.car);
    for (std::size_t i = 0; i < std::size(kImageParts); ++i) {
        store_le<std::uint64_t>(image, kPartsAt + 8 * i, equipment.fitted(kImageParts[i]));
    }
    const Equipment::Words words = equipment.words();
    for (std::size_t k = 0; k < words.size(); ++k) {
        store_le<std::uint32_t>(image, kSettingsAt + 4 * k, words[k]);
    }
    return image;
}

/// The event's sample car with its stock parts, as the player would enter it.
race::DemoReplay replay_of(std::string_view event) {
    const RaceSetup sample = race_setup(event, sample_course("crestpark"), 1);
    const StartEntry& entry = sample.entries.front();
    race::DemoReplay replay;
    replay.car_record = equipment_bytes(entry.equipment);
    replay.slot = static_cast<std::uint32_t>(entry.slot);
    // Any non-zero pad byte is reduced to true.
    replay.pad_byte = entry.pad_bytes[0] != 0;
    replay.pad_flag = entry.pad_bytes[1] != 0;
    return replay;
}

/// A steady driver: it steers for the racing line a little ahead and keeps below the AI's pace.
PadFrame drive(const ExactRace& race) {
    const Car& car = race.cars[0];
    const bool braking = car.ai.mode >= 3;
    // Under braking the target is the AI's next speed, otherwise its current one. An AI speed of
    // 60 becomes 57 and is held to 45, so at 40 the car is 5 too slow; an AI speed of 20 becomes
    // 19, so at 25 the result is -6 and the car should slow down.
    const float pace = ee::to_host(braking ? car.ai.v_next : car.ai.v_cur) * kCaution;
    const float too_slow = std::clamp(pace, kSlowest, kFastest) - ee::to_host(car.speed);
    PadFrame pad;
    steer_for(pad, car, to_line(race, car, line::racing, kLookAhead), too_slow);
    return pad;
}

}  // namespace

RaceRecord demo_race(const race::DemoReplay& replay, std::string_view event,
                     std::uint32_t extra_frames) {
    const RaceSetup sample = race_setup(event, sample_course("crestpark"), 1);
    const data::Event* found = sample.cars->event(event);
    std::string error;
    std::optional<RaceRecord> record =
        found ? race::demo_record(replay, *found, *sample.cars, 0, extra_frames, &error)
              : std::nullopt;
    // An unknown label and a failed demo_record end in the same exception; for an unknown label,
    // `error` is still empty.
    if (!record) {
        throw std::runtime_error("no demo of " + std::string(event) + ": " + error);
    }
    return std::move(*record);
}

std::uint32_t run_time(const ExactRace& race) {
    return race.mode == Conductor::licence ? race.flow.result_time : race.cars[0].x530;
}

// The event named here serves only to obtain the program data, cars and course; its entries are
// not used, as the record sets up the race.
RaceSetup demo_setup(const RaceRecord& record) {
    const RaceSetup sample = race_setup("AT010001", sample_course(record.course_name), 1);
    return record.setup(*sample.program, *sample.cars, sample.course);
}

DemoRun drive_demo(std::string_view event) {
    DemoRun run{.event = std::string(event), .replay = replay_of(event)};
    const RaceRecord record = demo_race(run.replay, event, 0);
    ExactRace race(demo_setup(record));
    race.start_countdown();
    while (!race.cars[0].finished) {
        // Checked before the next pad is made, so a car that finishes on step 36,000 still counts.
        if (run.pads.size() == kMostSteps) {
            throw std::runtime_error("the demo's car did not finish");
        }
        const PadFrame pad = drive(race);
        // Stored before the step, so that pads[n] is the input which drove step n.
        run.pads.push_back(pad);
        race.step({&pad, 1});
    }
    run.replay.time_ms = run_time(race);
    return run;
}

}  // namespace trov::sample
