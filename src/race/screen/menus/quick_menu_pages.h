#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "race/camera/custom_camera.h"
#include "race/menus/quick/quick_rules.h"

namespace trov::race_screen {

/// What chooses the disc page of a run's pre-race or quick menu.
struct QuickMenuRun {
    bool vexlin_menus = false;  ///< A menu race, not a quick race, on a Vexlin-edition disc.
    bool licence = false;
    bool licence_lead = false;  ///< The test follows a lead car.
    bool split_screen = false;
    bool from_menu = false;
    bool quick_race = false;
    bool has_field = false;
    bool career_preset = false;  ///< The developer preset makes it a career race.
    std::string mode;            ///< The request's action.
    std::string event_code;
    std::int32_t laps = 0;
    std::int32_t championship_round = 0;
};

/// The page file, first match of the rules.
std::string quick_menu_layout(const QuickMenuRun& run, bool before_run);

/// The run starts from a pre-race menu.
bool menu_before_run(const QuickMenuRun& run);

/// How the quick menu after a run shows its result list: masked for a race whose result the
/// career keeps, the round's latched rows in a championship, else the standings.
race::ResultList quick_result_list(const QuickMenuRun& run);

/// A menu race without a field in a free-run mode: a course time trial.
bool course_time_trial(const QuickMenuRun& run);

/// The quick menu's "qm_laps" text: the count and the word, singular below two.
std::string laps_text(std::int32_t laps, std::string_view single, std::string_view plural);

/// The licence test's own page layout: its code in lower case, or on a Vexlin-edition disc "lc",
/// five zeros and the code's last character.
std::string licence_page_name(const std::string& code, bool vexlin_menus);

/// The text elements of the licence times, gold to bronze.
inline constexpr const char* kLicenceTimeElements[] = {
    "qm_license_time_gold", "qm_license_time_silver", "qm_license_time_bronz"};
/// The text element of the best medal and time that the test's tries have won so far.
inline constexpr const char* kLicenceBestElement = "qm_license_best";

/// "Silver 1'17.523": the best medal of the tries and its time; empty for no medal.
std::string licence_best_text(std::int32_t medal, double seconds);

/// The next name of a scripted list of '+'-separated item names, taken off the list.
std::string take_scripted_item(std::string& script);

/// The OPTIONS and SETTINGS panels' values.
struct OptionState {
    bool automatic_gearbox = true;
    std::uint8_t live_camera_mode = 0;
    std::int32_t custom_camera = 0;  ///< The rig's selected custom camera.
    bool music_on = true;
    bool vibration_on = true;
    bool hud_display_on = true;
    std::string split_preset;
    bool split_horizontal = true;
};

/// A custom camera as the panels offer it.
struct CameraChoice {
    std::uint8_t mode = 0;
    std::int32_t id = 0;
    std::string name;
};

/// The modes 0 to 4 and then one custom camera after another; the replay view is not offered.
std::vector<CameraChoice> camera_choices(const std::vector<race::CustomCamera>& custom);
/// The same, filled over `choices`: a list reused from frame to frame keeps its room, and so do
/// its names.
void fill_camera_choices(std::vector<CameraChoice>& choices,
                         const std::vector<race::CustomCamera>& custom);

enum class OptionPanel : std::uint8_t { options = 1, settings = 2 };

/// (label, value) rows; the SETTINGS panel has only the gearbox.
std::vector<std::pair<std::string, std::string>> option_rows(
    const OptionState& state, OptionPanel panel, bool split_screen,
    const std::vector<CameraChoice>& cameras);

/// Changes a row by a step (+1 or -1). Gives whether the camera changed, which the caller then
/// applies to the rig when no replay plays.
bool change_option(OptionState& state, std::int32_t row, std::int32_t step,
                   const std::vector<CameraChoice>& cameras);

}  // namespace trov::race_screen
