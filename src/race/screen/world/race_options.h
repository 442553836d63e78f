#pragma once

#include <string>

namespace trov {
struct IniDocument;
}

namespace trov::race {
struct ReplaySettings;
}

namespace trov::race_screen {

/// The game options that a race reads once, when its screen starts. Each is on unless the player
/// turned it off, but the wide screen, which is off unless turned on. Owned by the race screen and
/// read by its parts; main thread only.
struct RaceOptions {
    bool race_bgm = true;
    bool menu_bgm = true;
    bool vib1 = true;
    bool vib2 = true;
    bool force_feedback_1p = true;
    bool force_feedback_2p = true;
    bool race_se = true;
    bool replay_se = true;
    bool ghost = true;
    bool wide_mode = false;

    /// A split screen's halves lie one above the other: as the preset splits it, else as the
    /// configuration's race split says.
    bool split_horizontal(const IniDocument& config, const std::string& preset_split) const;
};

/// The options of the configuration. Without the preset's music both music switches are off; the
/// replays' sound effects follow the replay settings' own switch.
RaceOptions read_race_options(const IniDocument& config, bool preset_music,
                              const race::ReplaySettings& replay_settings);

}  // namespace trov::race_screen
