#pragma once

// The names of the disc's menu pages that the engine asks for by name, as the menu sets store them,
// most as a folder of the set, a slash and the page. A name that ends in a slash is a family of
// pages: those whose names begin with it. The sample disc writes its pages under the same names.
// The career's pages are in career_page_names.h.

namespace trov::menu::page {

// The arcade's pages; the Vexlin edition keeps its own menus under the same names.
inline constexpr const char* kArcade = "ar/";               ///< Every arcade page.
inline constexpr const char* kPushStart = "ar/push_start";  ///< The Vexlin edition's title.
inline constexpr const char* kCredit = "ar/credit";         ///< The Vexlin edition's credits.
inline constexpr const char* kArcadeTheater = "ar/replay_theater";  ///< Its replay theater.
inline constexpr const char* kArcadeTop = "ar/top";                 ///< The mode or game select.
inline constexpr const char* kLevel = "ar/level";
inline constexpr const char* kSelectCourse = "ar/select_course";
inline constexpr const char* kSelectClass = "ar/select_class";
inline constexpr const char* kSelectCar = "ar/select_car";
inline constexpr const char* kSelectCar2p = "ar/select_car_2p";    ///< The split-screen setup.
inline constexpr const char* kSelectCar2p2 = "ar/select_car_2p2";  ///< Its second version.
inline constexpr const char* kSelectCompulsory = "ar/select_compulsory";  ///< The time trials.
inline constexpr const char* kSelectCategory = "ar/select_category";
inline constexpr const char* kSelectCategory2 = "ar/select_category2";  ///< Its second version.
inline constexpr const char* kSelectLicence = "ar/select_license";
inline constexpr const char* kSelectEnding = "ar/select_ending";
inline constexpr const char* kCannotEnding = "ar/cannot_ending";
inline constexpr const char* kGoodies = "ar/goodies";
inline constexpr const char* kConnect = "ar/connect";
inline constexpr const char* kLeadCar = "ar/lead_car";
inline constexpr const char* kStatus = "ar/status";
inline constexpr const char* kPodrace = "ar/podrace";
inline constexpr const char* kShowRoom = "ar/show_room";

// The game options' pages.
inline constexpr const char* kOptionsTop = "option";  ///< The list of option pages.
inline constexpr const char* kSoundOptions = "sound/sound";
inline constexpr const char* kKeyOptions = "key/key";
inline constexpr const char* kSplitOptions = "split/split";
inline constexpr const char* kMusicOptions = "music/music";
inline constexpr const char* kRaceOptions = "race/race";
inline constexpr const char* kViewOptions = "view/view";
inline constexpr const char* kVibrationOptions = "vibration/vibration";
inline constexpr const char* kGhostOptions = "ghost/ghost";
inline constexpr const char* kWheelOptions1p = "zv_force1/zv_force";  ///< The first player's wheel.
inline constexpr const char* kWheelOptions2p = "zv_force2/zv_force";  ///< The second's.

// The main edition's own pages.
inline constexpr const char* kTitle = "root";                    ///< The main edition's title.
inline constexpr const char* kSiteMap = "map";                   ///< The career's map of places.
inline constexpr const char* kReplayTheater = "replay_theater";  ///< Saved replays, demos, logger.
inline constexpr const char* kNameEntry = "name_entry";          ///< The keyboard for a name.
inline constexpr const char* kLanguageRoot = "root";  ///< Of the language set, on one release.

// The memory card's pages, and the data logger's.
inline constexpr const char* kFileOperation = "file_operation";  ///< Load, save and copy.
inline constexpr const char* kDemoLoader = "demo_loader";        ///< The demonstrations.
inline constexpr const char* kTransferMoney = "transfer_money";  ///< The Vexlin money transfer.
inline constexpr const char* kLoggerTop = "top";

// The quick menus of a race: one set to a kind of race, each with these pages.
inline constexpr const char* kQuickMenuRoot = "root";
inline constexpr const char* kExitSure = "exit_sure";     ///< Leave the race?
inline constexpr const char* kGhostDialog = "ghost_dlg";  ///< Race the best run's ghost?

}  // namespace trov::menu::page
