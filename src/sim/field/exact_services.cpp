#include "sim/field/exact_services.h"

#include "core/log/log.h"
#include "sim/field/exact/exact_field.h"
#include "sim/field/views/car_views.h"

namespace trov::race {
namespace {

using namespace sim::exact;

const ExactField* as_exact(const RaceField& field) {
    return dynamic_cast<const ExactField*>(&field);
}

ExactField* as_exact(RaceField& field) {
    return dynamic_cast<ExactField*>(&field);
}

SoloRecorders* free_run_recorders(RaceField& field) {
    ExactField* exact = as_exact(field);
    if (!exact || exact->tape.playing()) {
        return nullptr;
    }
    std::optional<SoloRecorders>& recorders = exact->cars.race->recorders;
    return recorders && recorders->free_run ? &*recorders : nullptr;
}

RaceSetup shadow_setup(RaceSetup setup, std::size_t car, const net::CarEntry& driven) {
    StartEntry entry = setup.entries[car];
    entry.driver_setting = driven.pedal_style;
    entry.wheel_steering = driven.wheel_type;
    entry.pad_bytes = {driven.pad_byte, driven.pad_flag};
    setup.entries = {entry};
    setup.player_driver = driven.control == kControlPadAndAi ? kPlayerWithAi : kPlayerDrives;
    setup.multiplayer_laps = 0;
    setup.tyre_effects = 0;
    return setup;
}

}  // namespace

const ExactRace* exact_race_of(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    return exact ? exact->cars.race.get() : nullptr;
}

const LapSource* exact_lap_source(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    return exact ? &exact->lap_source : nullptr;
}

const std::vector<PadFrame>* exact_frames_of(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    return exact ? &exact->frames : nullptr;
}

bool exact_report_hit(RaceField& field, int entry, int value) {
    ExactField* exact = as_exact(field);
    if (exact && exact->cars.has(entry)) {
        exact->tape.change({.kind = RaceChange::Kind::course_out,
                            .car = static_cast<std::uint8_t>(entry),
                            .a = static_cast<std::uint32_t>(value)});
    }
    return exact != nullptr;
}

bool exact_exit_finish(RaceField& field, bool retire) {
    ExactField* exact = as_exact(field);
    if (!exact || !exact->tape.close_recording()) {
        return false;
    }
    ExactRace& race = *exact->cars.race;
    race.close_recordings(!retire && race.mode == Conductor::free_run);
    race.end_run(0, retire ? RunEnd::cool_down : RunEnd::by_place);
    return true;
}

std::shared_ptr<const RaceRecord> exact_recording(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    return exact ? exact->tape.recording() : nullptr;
}

std::optional<bool> exact_playback_matches(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    return exact ? exact->tape.playback_matches() : std::nullopt;
}

ExactBestLaps exact_best_laps(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    ExactBestLaps laps;
    for (int entry = 0; exact && entry < exact->cars.count(); ++entry) {
        if (entry == 0 || entry >= exact->cars.first_opponent) {
            const ExactRace& race = *exact->cars.race;
            const bool has_records = entry < std::ssize(race.flow.entries);
            laps.best.push_back(race.cars[entry].best_lap);
            laps.record.push_back(has_records ? race.flow.entries[entry].best_lap_time : kNoTime);
        }
    }
    return laps;
}

const SoloRecorders* exact_solo_recorders(const RaceField& field) {
    const ExactRace* race = exact_race_of(field);
    return race && race->recorders ? &*race->recorders : nullptr;
}

bool exact_best_lap_to_ghost(RaceField& field) {
    SoloRecorders* recorders = free_run_recorders(field);
    if (recorders) {
        recorders->best_to_ghost(false);
    }
    return recorders != nullptr;
}

bool exact_ghost_from_best(RaceField& field, const SoloRecorders& other) {
    SoloRecorders* recorders = free_run_recorders(field);
    return recorders && recorders->ghost_from_best(other);
}

const LoggerTables* exact_logger_tables(const RaceField& field) {
    const ExactRace* race = exact_race_of(field);
    return race ? &race->flow.logger_snapshots : nullptr;
}

bool exact_logger_jump(RaceField& field, int mark, unsigned frame) {
    ExactField* exact = as_exact(field);
    if (!exact || !exact->cars.race->logger_jump(mark)) {
        return false;
    }
    exact->tape.jump_to(frame);
    return true;
}

bool exact_analysis_field(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    return exact && exact->plan.analysis;
}

std::uint32_t exact_device_frame(const RaceField& field, int who) {
    const SoloRecorders* recorders = exact_solo_recorders(field);
    if (!recorders || who < 0) {
        return 0;
    }
    if (who == 0) {
        return recorders->run_stream.recorder.count;
    }
    return who == exact_race_of(field)->ghost_car ? recorders->ghost_stream.recorder.count : 0;
}

std::unique_ptr<ExactRace> exact_shadow(const RaceField& field, int opponent,
                                        const net::CarEntry& entry) {
    const ExactField* exact = as_exact(field);
    if (!exact || !exact->online().remote(opponent)) {
        return nullptr;
    }
    try {
        return std::make_unique<ExactRace>(
            shadow_setup(exact->plan.setup, exact->cars.opponent_entry(opponent), entry));
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "Online: no prediction for %s (%s)",
                    exact->opponents().label(opponent).c_str(), failure.what());
        return nullptr;
    }
}

std::optional<net::CarEntry> exact_player_entry(const RaceField& field) {
    const ExactField* exact = as_exact(field);
    if (!exact) {
        return std::nullopt;
    }
    const ExactHuman& player = exact->options.player;
    return car_entry(exact->cars.race->cars.front(), player.pad_byte != 0, player.pad_flag);
}

}  // namespace trov::race
