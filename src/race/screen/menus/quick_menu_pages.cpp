/*
 * Turns the facts of a run and the player's option values into what the pre-race and quick menus
 * show: a page file, the kind of result list, short texts and the option rows. Nothing is kept
 * here between calls; the caller owns the option state, the camera list and the script, and some
 * functions change them in place. The camera list built by `fill_camera_choices` is what
 * `option_rows` names the current camera from and what `change_option` steps through. Those last
 * two also share their row numbers, so a row added to one needs its case in the other.
 */
#include "race/screen/menus/quick_menu_pages.h"

#include <cctype>

#include "game/results/menu_time.h"
#include "race/camera/camera_rig.h"

namespace trov::race_screen {
namespace {

constexpr std::uint8_t kCustomMode = static_cast<std::uint8_t>(race::CameraMode::custom);
// Also the index in the choice list at which the custom cameras begin, so modes 0 to 4 sit at
// their own index.
constexpr std::uint8_t kOfferedModes = 5;  // chase to free orbit

bool starts_go(const std::string& mode) {
    return mode.starts_with("go_");
}

std::string machine_test_page(const std::string& code) {
    if (code == "M1000") {
        return "qm_zv_mt_10001.pmb";
    }
    if (code == "MMAX") {
        return "qm_zv_mt_max1.pmb";
    }
    return "qm_zv_mt_4001.pmb";
}

// The championship round counts only for a run from the menu. With round 0 and no career preset,
// "single_race" from the menu gets the arcade page and "go_race" the other one; outside the menu
// the preset alone decides.
std::string after_run_page(const QuickMenuRun& run) {
    if (run.from_menu) {
        if (run.championship_round >= 1) {
            return "qm_zv_result_champ1.pmb";
        }
        if (!starts_go(run.mode) && !run.career_preset) {
            return "qm_arc_result1.pmb";
        }
        return "qm_zv_result1.pmb";
    }
    return run.career_preset ? "qm_zv_result1.pmb" : "qm_arc_result1.pmb";
}

const char* on_off(bool on) {
    return on ? "ON" : "OFF";
}

// Index 0 is a valid match as well as the value given for no match, so callers must read `found`
// before they trust the index.
std::size_t current_camera(const OptionState& state, const std::vector<CameraChoice>& cameras,
                           bool& found) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const CameraChoice& choice = cameras[i];
        // Custom cameras share one mode, so for them the id has to match too; for the other modes
        // the id is ignored.
        if (choice.mode == state.live_camera_mode &&
            (choice.mode != kCustomMode || choice.id == state.custom_camera)) {
            found = true;
            return i;
        }
    }
    found = false;
    return 0;
}

std::string camera_value(const OptionState& state, const std::vector<CameraChoice>& cameras) {
    bool found = false;
    const std::size_t index = current_camera(state, cameras, found);
    // A custom camera whose id is no longer in the list falls through to the general name of the
    // mode, so the row still has a value.
    if (state.live_camera_mode == kCustomMode && found) {
        return cameras[index].name;
    }
    return race::camera_mode_name(static_cast<race::CameraMode>(state.live_camera_mode));
}

}  // namespace

// The order carries meaning: the Vexlin cases come before the plain licence case, which would
// otherwise take their licence runs. `before_run` matters only for a run with a field that none of
// the earlier cases took, so the other pages serve both before and after the run.
std::string quick_menu_layout(const QuickMenuRun& run, bool before_run) {
    if (run.vexlin_menus && run.licence) {
        return run.licence_lead ? "vexlin_qm_license_lead1.pmb" : "vexlin_qm_license1.pmb";
    }
    if (run.vexlin_menus && run.mode == "single_race") {
        return "vexlin_qm_arc_single1.pmb";
    }
    if (run.licence) {
        return "qm_zv_license1.pmb";
    }
    if (run.split_screen) {
        return "qm_arc_2p_result1.pmb";
    }
    if (run.from_menu && run.mode == "go_machine_test") {
        return machine_test_page(run.event_code);
    }
    if (!run.has_field) {
        return run.laps < 1 ? "qm_arc_tt_free1.pmb" : "qm_arc_tt_ltd1.pmb";
    }
    if (!before_run) {
        return after_run_page(run);
    }
    return run.from_menu && run.championship_round > 0 ? "qm_zv_event_champ1.pmb"
                                                       : "qm_zv_event1.pmb";
}

// A "single_race" needs the three extra conditions, while the listed modes qualify by their exact
// name alone, whatever the other fields hold.
bool menu_before_run(const QuickMenuRun& run) {
    if (run.mode == "single_race" && run.from_menu && !run.quick_race && run.vexlin_menus) {
        return true;
    }
    for (const char* mode :
         {"go_race", "free_run", "go_license", "time_trial", "go_free_run", "go_machine_test"}) {
        if (run.mode == mode) {
            return true;
        }
    }
    return false;
}

// The championship test comes before the masked one, so a "go_race" in round 1 or later shows the
// championship list. Outside the menu the round is not looked at.
race::ResultList quick_result_list(const QuickMenuRun& run) {
    using race::ResultList;
    if (!run.from_menu) {
        return run.has_field && run.career_preset ? ResultList::masked : ResultList::standings;
    }
    if (run.championship_round >= 1) {
        return ResultList::championship;
    }
    if (run.has_field && (run.mode == "go_race" || run.career_preset)) {
        return ResultList::masked;
    }
    return ResultList::standings;
}

bool course_time_trial(const QuickMenuRun& run) {
    return run.from_menu && !run.has_field && (run.mode == "free_run" || run.mode == "go_free_run");
}

// Zero takes the singular word as well: 0 gives "0 Lap", 1 gives "1 Lap" and 2 gives "2 Laps".
std::string laps_text(std::int32_t laps, std::string_view single, std::string_view plural) {
    return std::to_string(laps) + " " + std::string(laps < 2 ? single : plural);
}

std::string licence_best_text(std::int32_t medal, double seconds) {
    constexpr const char* kMedals[] = {"Gold", "Silver", "Bronze"};
    // Written as a negated comparison so that a NaN time gives the empty text too, like zero and
    // the -1 that stands for no time.
    if (medal < 0 || medal > 2 || !(seconds > 0)) {
        return "";
    }
    return std::string(kMedals[medal]) + " " + race::menu_time_text(seconds);
}

std::string licence_page_name(const std::string& code, bool vexlin_menus) {
    if (vexlin_menus) {
        // An empty code must be caught first, since `size() - 1` would wrap around and `substr`
        // would throw. A code ending in 3 gives "lc000003".
        return code.empty() ? std::string("lc00000") : "lc00000" + code.substr(code.size() - 1);
    }
    std::string name = code;
    for (char& c : name) {
        // `tolower` is defined only for unsigned char values and EOF, so a negative `char` has to
        // be converted before the call.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// "a+b" gives "a" and leaves "b"; a list without '+' is given whole and left empty. With a
// trailing '+', `plus + 1` equals the length, which `substr` accepts and answers with an empty
// string. Two '+' in a row give an empty item.
std::string take_scripted_item(std::string& script) {
    const std::size_t plus = script.find('+');
    std::string item = script.substr(0, plus);
    script = plus == std::string::npos ? std::string() : script.substr(plus + 1);
    return item;
}

std::vector<CameraChoice> camera_choices(const std::vector<race::CustomCamera>& custom) {
    std::vector<CameraChoice> choices;
    fill_camera_choices(choices, custom);
    return choices;
}

void fill_camera_choices(std::vector<CameraChoice>& choices,
                         const std::vector<race::CustomCamera>& custom) {
    // Resizing keeps the old entries, so the loops below must set every field of every entry;
    // otherwise a reused list would show values from an earlier fill.
    choices.resize(kOfferedModes + custom.size());
    for (std::uint8_t mode = 0; mode < kOfferedModes; ++mode) {
        CameraChoice& choice = choices[mode];
        choice.mode = mode;
        choice.id = 0;
        choice.name = race::camera_mode_name(static_cast<race::CameraMode>(mode));
    }
    for (std::size_t i = 0; i < custom.size(); ++i) {
        CameraChoice& choice = choices[kOfferedModes + i];
        choice.mode = kCustomMode;
        choice.id = custom[i].id;
        choice.name = custom[i].name;
    }
}

// The position of a row is the number that `change_option` switches on, so the order here must
// stay in step with its cases. The gearbox row is always present, which keeps the list from being
// empty, and the split row comes last so that its absence moves no other row.
std::vector<std::pair<std::string, std::string>> option_rows(
    const OptionState& state, OptionPanel panel, bool split_screen,
    const std::vector<CameraChoice>& cameras) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("Transmission", state.automatic_gearbox ? "AT" : "MT");
    if (panel == OptionPanel::settings) {
        return rows;
    }
    rows.emplace_back("Camera", camera_value(state, cameras));
    rows.emplace_back("Music", on_off(state.music_on));
    rows.emplace_back("Vibration", on_off(state.vibration_on));
    rows.emplace_back("Display", on_off(state.hud_display_on));
    if (split_screen) {
        rows.emplace_back("2P split", state.split_horizontal ? "Horizontal" : "Vertical");
    }
    return rows;
}

// Only the camera row uses `step`; the others flip their value in either direction. A row outside
// 0 to 5 changes nothing. Row 5 is not checked against split screen here, so the caller has to
// keep the row within what `option_rows` gave.
bool change_option(OptionState& state, std::int32_t row, std::int32_t step,
                   const std::vector<CameraChoice>& cameras) {
    switch (row) {
    case 0:
        state.automatic_gearbox = !state.automatic_gearbox;
        return false;
    case 1: {
        if (cameras.empty()) {
            return false;
        }
        bool found = false;
        const std::size_t index = current_camera(state, cameras, found);
        const auto count = static_cast<std::int32_t>(cameras.size());
        // The remainder of a negative number is negative in C++, so `count` is added before the
        // second remainder. With 7 cameras, index 0 and step -1 this gives (-1 + 7) % 7 = 6, the
        // last one. A current camera that is not in the list starts over at the first.
        const std::int32_t next =
            found ? ((static_cast<std::int32_t>(index) + step) % count + count) % count : 0;
        state.live_camera_mode = cameras[static_cast<std::size_t>(next)].mode;
        // For a built-in mode the id of the last custom camera is left as it was.
        if (state.live_camera_mode == kCustomMode) {
            state.custom_camera = cameras[static_cast<std::size_t>(next)].id;
        }
        return true;
    }
    case 2:
        state.music_on = !state.music_on;
        return false;
    case 3:
        state.vibration_on = !state.vibration_on;
        return false;
    case 4:
        state.hud_display_on = !state.hud_display_on;
        return false;
    case 5:
        // The name is taken from the old value before the flip, so both fields agree afterwards:
        // from horizontal, the preset becomes "vertical" and the flag false. Flipping first would
        // store the opposite name.
        state.split_preset = state.split_horizontal ? "vertical" : "horizontal";
        state.split_horizontal = !state.split_horizontal;
        return false;
    default:
        return false;
    }
}

}  // namespace trov::race_screen
