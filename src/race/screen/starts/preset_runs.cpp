/*
 * Turns the developer preset's settings into steps and values for the race screen to carry out. A
 * named replay is looked up first and marked as pending. Once the race has loaded, that mark
 * decides whether the replay's views and warp come next, or else a watched run or a plain save.
 * Saving leaves a second mark, so that a finished run is not written again when its own replay
 * starts. The timed exits are polled with `dt`, which feeds the clocks in `exits_`.
 */
#include "race/screen/starts/preset_runs.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "menu/flow/pad_bits.h"
#include "race/camera/camera_rig.h"
#include "race/replay/panel/replay_options.h"
#include "race/replay/replay_settings.h"
#include "race/screen/launch/debug_preset.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/quick_menus.h"
#include "race/screen/runs/latched_result.h"
#include "race/screen/runs/run_replays.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

namespace {

constexpr int kLastCameraMode = static_cast<int>(race::CameraMode::custom);
/// The last of the views a preset's `cam` may choose for the run driven.
constexpr std::int32_t kLastDriverCamera = 6;

}  // namespace

// An empty name gives nullopt, a name without a file gives a result that holds only `failure`, and
// a file that is found also sets `replay_pending_` for `after_loading`.
std::optional<NamedReplay> PresetRuns::named_replay(const std::string& folder) {
    const DebugPreset& preset = plan_;
    if (preset.replay.empty()) {
        return std::nullopt;
    }
    std::optional<race::ReplayFile> file = RunReplays::preset_file(folder, preset.replay);
    if (!file) {
        NamedReplay missing{.failure = "replay not found: " + preset.replay};
        log_message(LogLevel::warning, "Race: %s", missing.failure.c_str());
        return missing;
    }
    replay_pending_ = true;
    return NamedReplay{.file = std::move(file)};
}

PresetStep PresetRuns::after_loading() {
    const DebugPreset& preset = plan_;
    const bool playing = race_.mode.playback().playing();
    // The exchange stands before the test of `playing` so that the mark is used up even when
    // nothing plays. Otherwise a later load could take its replay for the named one.
    if (std::exchange(replay_pending_, false) && playing) {
        return {.replay_views = true, .warp = preset.rwarp, .save = true, .quick = preset.quick};
    }
    if (preset.watch && !playing) {
        return {.watch = true,
                .replay_views = true,
                .warp = preset.rwarp,
                .save = true,
                .quick = preset.quick};
    }
    return {.save = true, .quick = preset.quick};
}

PresetStep PresetRuns::scripted_start() const {
    const DebugPreset& preset = plan_;
    // A `cam` of 9 becomes 6, 0 to 6 pass unchanged, and a negative one becomes -1.
    return {.camera = preset.cam >= 0 ? std::min(preset.cam, kLastDriverCamera) : -1,
            .drive_warp = preset.warp,
            .quick = preset.quick};
}

std::optional<std::string> PresetRuns::save(const std::string& folder) {
    if (!plan_.save) {
        return std::nullopt;
    }
    std::optional<std::string> toast = race_.replays.save_current(folder);
    // True only when the driven run itself was saved after its finish. Saving a playing replay or
    // an unfinished run leaves `save_watched` free to save.
    saved_run_end_ = race_.run.finished() && !race_.mode.playback().playing();
    return toast;
}

std::optional<std::string> PresetRuns::save_watched(const std::string& folder) {
    std::optional<std::string> toast;
    if (plan_.save && !saved_run_end_) {
        toast = race_.replays.save_current(folder);
    }
    // Cleared whether or not this call saved, so one earlier save holds back one later save at
    // most.
    saved_run_end_ = false;
    return toast;
}

std::optional<PresetViews> PresetRuns::replay_views() const {
    const DebugPreset& preset = plan_;
    const RunMode& mode = race_.mode;
    // Either setting is enough; the other is handed on negative.
    if ((preset.rmode < 0 && preset.rtarget < 0) ||
        (!mode.replay_playing() && !mode.demo_playing())) {
        return std::nullopt;
    }
    return PresetViews{.mode = preset.rmode, .target = preset.rtarget};
}

PresetStartViews PresetRuns::start_views() const {
    const DebugPreset& preset = plan_;
    const RunMode& mode = race_.mode;
    const bool watched = mode.replay_playing() || mode.demo_playing();
    PresetStartViews views;
    if (preset.ritems >= 0 && watched) {
        views.items = static_cast<std::uint8_t>(preset.ritems & race::ReplaySettings::kAllItems);
    }
    // A demonstration takes the preset's items but not its camera, which needs a replay to be
    // playing.
    if (preset.rcam >= 0 && mode.replay_playing()) {
        views.camera = std::min(preset.rcam, kLastCameraMode);
    }
    views.option_rows = preset.ropts >= 0 && mode.paused() && watched ? preset.ropts : -1;
    return views;
}

void PresetRuns::step_down(race::ReplayOptions& panel, std::int32_t rows) {
    // One press of down at a time, each released.
    panel.tick(0);
    // For two rows the panel sees 0, down, 0, down, 0. Zero or negative rows leave just the first
    // empty tick.
    for (std::int32_t step = 0; step < rows; ++step) {
        panel.tick(menu::flow::pad::kDown);
        panel.tick(0);
    }
}

bool PresetRuns::laps_done(bool driving) {
    const RunMode& mode = race_.mode;
    const Run& run = race_.run;
    // The track's null check is part of `drives` because the lap count below is read through that
    // pointer only when `drives` holds.
    const bool drives = driving && !mode.replay_playing() && !mode.paused() &&
                        !race_.quick_menus.is_open() && run.track() != nullptr;
    return PresetExits::laps_done(plan_, drives, drives ? run.track()->laps_completed() : 0);
}

bool PresetRuns::quit_now(double dt) {
    return exits_.quit_now(plan_, dt);
}

bool PresetRuns::leave_now(bool from_menu, bool exiting, double dt) {
    const bool run_over = from_menu && leave_due(exiting);
    // The short circuit means `exits_` receives `dt` only on calls where the preset's `leave` is
    // positive and the run counts as over.
    return plan_.leave > 0 && run_over && exits_.leave_now(plan_, run_over, dt);
}

bool PresetRuns::leave_due(bool exiting) const {
    const RunMode& mode = race_.mode;
    // The run's own replay, watched once its result is latched, counts as the end of the run too.
    const bool watching = mode.replay_playing() && race_.replays.latched().last_run_replay() &&
                          race_.result.latch().latched && !exiting;
    // A finished run counts unless some replay other than its own is playing. An unfinished one
    // counts only through `watching`.
    return race_.run.finished() ? !mode.replay_playing() || watching : watching;
}

}  // namespace trov::race_screen
