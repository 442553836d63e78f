#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "race/replay/replay_storage.h"
#include "race/screen/launch/preset_exits.h"
#include "race/screen/starts/start_sources.h"

namespace trov::race {
class ReplayOptions;
}

namespace trov::race_screen {

/// What the preset asks of the race screen once a race has loaded or a scripted run starts,
/// carried out in this order: the run's own replay starts, the preset's replay views apply to
/// what plays, the replay is warped into, what plays or the run is saved, the player's camera is
/// chosen, the run driven is warped into, and the quick menu opens once that run has finished.
struct PresetStep {
    bool watch = false;
    bool replay_views = false;
    double warp = 0;  ///< Seconds, once something plays; 0 for none.
    bool save = false;
    std::int32_t camera = -1;  ///< A camera mode; -1 keeps the camera.
    double drive_warp = 0;     ///< Seconds; 0 for none.
    bool quick = false;
};

/// The preset's replay view and target over what plays, which the cameras take; the race clock
/// starts again with them.
struct PresetViews {
    std::int32_t mode = -1;
    std::int32_t target = -1;
};

/// What the preset sets over what plays once the race has loaded: the replay's items, the camera
/// the player's car is filmed from, and how many rows of the replay options it steps down once
/// they open.
struct PresetStartViews {
    std::optional<std::uint8_t> items;
    std::int32_t camera = -1;       ///< A camera mode; -1 keeps the camera.
    std::int32_t option_rows = -1;  ///< -1 where the replay options stay shut.
};

/// A saved replay that the preset names: its file, else why there is none.
struct NamedReplay {
    std::optional<race::ReplayFile> file;
    std::string failure;
};

/// The developer preset's replays, views and exits: the saved replay it plays in place of the
/// launch's race, the run's replay it watches and saves, the replay views, camera and options
/// it starts with, and its ways out of the race. Owns what the preset has started and saved, and
/// its exits' clocks. Of the race it changes only the launch's plan, whose one-shot exits it uses
/// up; what it asks of the rest it hands back. Owned by the race screen; main thread only.
class PresetRuns {
public:
    /// The preset of the race that `race` names, and the launch's `plan` that it reads and whose
    /// exits it uses up; both outlive it.
    PresetRuns(const StartSources& race, LaunchPlan& plan) : race_(race), plan_(plan) {}

    /// The saved replay that the preset names in the saved replays' `folder`, which plays in
    /// place of the launch's race; none when it names none.
    std::optional<NamedReplay> named_replay(const std::string& folder);
    /// What follows the race's loading: the named replay plays on, or the run's own replay is
    /// watched.
    PresetStep after_loading();
    /// A scripted start from the quick menu runs like the preset's first run: in its camera,
    /// warped, and on to its quick menu.
    PresetStep scripted_start() const;
    /// The preset saves what plays, else the run; the toast that reports it, none when it saves
    /// nothing.
    std::optional<std::string> save(const std::string& folder);
    /// The run's replay that starts at its end is saved too, unless the run was saved once over.
    std::optional<std::string> save_watched(const std::string& folder);

    /// The preset's replay view and target over what plays; none where it names neither or
    /// nothing is watched.
    std::optional<PresetViews> replay_views() const;
    /// The replay's items, camera and options that the preset asks for once the race has loaded.
    PresetStartViews start_views() const;
    /// As if the player had stepped down `rows` of the replay options, one press at a time.
    static void step_down(race::ReplayOptions& panel, std::int32_t rows);

    /// The laps the preset names are done while the player drives, with nothing else running.
    bool laps_done(bool driving);
    /// The menu's race is over, or its replay watched, for the preset's seconds: it leaves.
    bool leave_now(bool from_menu, bool exiting, double dt);
    bool quit_now(double dt);

private:
    /// The preset's leave timer runs: the run has finished, or its own replay is watched.
    bool leave_due(bool exiting) const;

    StartSources race_;
    LaunchPlan& plan_;
    PresetExits exits_;
    bool replay_pending_ = false;  ///< The named replay is being started.
    /// The preset's save took a run that was already over, which its replay need not save again.
    bool saved_run_end_ = false;
};

}  // namespace trov::race_screen
