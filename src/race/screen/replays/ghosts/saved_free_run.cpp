/*
 * Drives a saved race again from its record, off screen, to recover the recorder stores that the
 * replay itself does not hand over. It builds a private field in playback mode, steps it once for
 * each recorded frame, then copies the stores out and closes the copy. The field lives only for
 * the duration of the call, and the caller's options are adapted to the record before it is built.
 */
#include "race/screen/replays/ghosts/saved_free_run.h"

#include "core/log/log.h"
#include "race/replay/replay.h"
#include "sim/field/exact_services.h"
#include "sim/field/race_field.h"
#include "sim/record/race_record.h"

namespace trov::race_screen {

std::optional<sim::exact::SoloRecorders> solo_recorders_of(const race::Replay& replay,
                                                           const race::RaceTrack& track,
                                                           const data::CarDatabase& database,
                                                           race::ExactFieldOptions options) {
    if (!replay.record) {
        return std::nullopt;
    }
    race::FieldConfig config;
    config.options = std::move(options);
    // The record decides the race: its mode replaces the caller's, and both ghosts are removed so
    // that the rebuilt field holds none from the current race.
    config.options.playback = replay.record;
    config.options.ghost.reset();
    config.options.analysis_ghost.reset();
    config.options.mode = replay.record->mode;
    std::string error;
    const std::unique_ptr<race::RaceField> field =
        race::RaceField::create(track, database, config, &error);
    const sim::exact::SoloRecorders* recorders =
        field ? race::exact_solo_recorders(*field) : nullptr;
    // Covers two failures: the field could not be created, or it has no solo recorders. Checking
    // before the loop avoids driving a whole race for nothing.
    if (recorders == nullptr) {
        log_message(LogLevel::warning, "Race: the saved free run cannot be played (%s)",
                    error.c_str());
        return std::nullopt;
    }
    const double step = 1.0 / field->tick_hz();
    // The field plays back the record, so the player is stepped with neutral controls.
    const sim::ControlInputs neutral{};
    for (std::uint32_t frame = 0; frame < replay.record->frames; ++frame) {
        field->player().step(neutral, step);
    }
    // A copy by value, because the field that holds the stores is destroyed on return. It is taken
    // after the last frame, so it includes the whole run.
    sim::exact::SoloRecorders copy = *race::exact_solo_recorders(*field);
    copy.end();
    return copy;
}

}  // namespace trov::race_screen
