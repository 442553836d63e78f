/*
 * Holds the help on environment variables as constant tables; no variable is read here. Each array
 * covers one area, kGroups gives it a title and its documents, and the one function hands out a
 * view of kGroups. All of it is constexpr data that lasts for the whole run, so the spans and
 * string views stay valid and no set-up has to come first. An entry added to an array is picked up
 * through its span, but a new array shows up only once kGroups lists it.
 */
#include "app/launch/environment_switches.h"

namespace trov {
namespace {

// The value is written straight after the name, so it brings its own '=': the first entry reads
// TROV_SHOT_FRAME=<n>. TROV_POINTER_SCRIPT and TROV_KEY_SCRIPT also count as ways to start a race
// in race_preset_usage_error(), so a race preset with quit= is accepted beside either of them.
constexpr EnvironmentSwitch kScripted[] = {
    {"TROV_SHOT_FRAME", "=<n>", "--shot saves frame n (default 30)"},
    {"TROV_SHOT_COUNT", "=<n>", "n frames from there, as <out>-<k>.png"},
    {"TROV_SHOT_GAMMA", "=1", "the pictures include the gamma correction"},
    {"TROV_CAPTURE3D", "=<f>,<n>,<png>", "save n frames of a 3D view alone, from its frame f"},
    {"TROV_POINTER_SCRIPT", "=<steps>",
     "mouse and touch in 640x360 UI units, steps split by ';':\n"
     "wait:<frames> move:<x> <y> click:<x> <y> rclick:<x> <y>\n"
     "drag:<x0> <y0> <x1> <y1> wheel:<n> <x> <y> tap:<x> <y>\n"
     "pinch:<x> <y> <from> <to>"},
    {"TROV_KEY_SCRIPT", "=<steps>",
     "keys by SDL's names, steps split by ';': wait:<frames>\n"
     "down:<key> up:<key> tap:<key> (a held key repeats every frame)"},
    {"TROV_FILE_DIALOG", "=<path>", "answer file dialogs with this path (\"-\": cancel)"},
    {"TROV_UPDATE_CHECK", "=1",
     "scripted runs check for updates too (otherwise the cached answer)"},
    {"TROV_DISCORD", "=1", "scripted runs show rich presence too ([discord] status and app_id)"},
    {"TROV_VISIBLE", "=1", "scripted runs show the window (--visible)"},
    {"TROV_HEADLESS", "=1", "no window in any run (--headless)"},
};

// Order matters within this array: the two meanings that begin with "or else" carry on from
// TROV_MOD_ZIP, and make no sense if they are moved away from it. launch_files() counts the values
// of TROV_MOD_ZIP and TROV_PCSX2_PACK among the files that the run reads.
constexpr EnvironmentSwitch kGeneral[] = {
    {"TROV_DATA_DIR", "=<dir>", "the user data folder (config.ini, saves, replays, mods)"},
    {"TROV_CLOCK_START", "=<s>",
     "the calendar's time at start-up, in seconds since 1970; the game's clock runs it on"},
    {"OSKADEL_DATA", "=<dir>",
     "a launcher's data folder: the user data folder after TROV_DATA_DIR"},
    {"OSKADEL", "=1", "started by a launcher that installs updates: only required ones shown"},
    {"TROV_LANG", "=<code>", "play the disc in this language (US, BR, FR, GR, IT, SP, JP, ...)"},
    {"TROV_SKIP_MOVIES", "=1", "every movie ends at once"},
    {"TROV_PHONE", "=1", "desktop: a 20:9 phone-shaped window with the touch UI"},
    {"TROV_TOUCH_SHOW", "=1", "show the on-screen controls from the start"},
    {"TROV_SETTINGS_TAB", "=<n>", "open the settings on this tab (0 to 7)"},
    {"TROV_CAMERA_EDITOR", "=<new|id>",
     "open the settings on the Cameras page and the camera editor"},
    {"TROV_MOD_ZIP", "=<zip>", "the mods screen installs this archive"},
    {"TROV_PCSX2_PACK", "=<folder>", "or else the mods screen adds this PCSX2 texture pack"},
    {"TROV_SAVE_TEXTURES", "=1",
     "or else the mods screen saves the disc's textures (texture-dump/)"},
};

// race_preset_usage_error() checks TROV_RACE: a preset with quit= or exit_laps= is refused when
// nothing starts a race. The path in TROV_RACE_TRACE is one of the files that launch_files()
// reports as written.
constexpr EnvironmentSwitch kRaces[] = {
    {"TROV_RACE", "=<key=value,...>", "set up and script the race screen (car, course, laps, ...)"},
    {"TROV_RACE_DEBUG", "=1", "log more about the race and its view"},
    {"TROV_RACE_TRACE", "=<file>", "write the player's car at every tick"},
    {"TROV_EXACT_DEBUG", "=1", "log every car of the simulation as the race runs"},
    {"TROV_ORIGINAL_RES", "=<mode>",
     "draw races at the console's resolution (1, bilinear; 0: off)"},
    {"TROV_NO_ENV", "=1", "no environment reflections on cars"},
    {"TROV_NO_COURSE_FOG", "=1", "no course fog"},
    {"TROV_NO_FAR_PLANE", "=1", "ignore the course's far distance"},
    {"TROV_NO_DOF", "=1", "no depth of field in replays"},
    {"TROV_DEMO_SIGN", "=<n>", "the sign of the steering in the disc's demos (default -1)"},
};

// Steps are split by ',' in these scripts, but by ';' in those of kScripted. The meaning of
// TROV_MOVIE_START continues that of TROV_MOVIE, so the two stay together. TROV_ZV3MENU_SCRIPT and
// TROV_QUICKRACE count as starting a race, and TROV_ZVMODE_SAVE names a file that launch_files()
// lists as read.
constexpr EnvironmentSwitch kMenus[] = {
    {"TROV_ZV3MENU_SCRIPT", "=<steps>", "pad presses and waits for the game's menus, split by ','"},
    {"TROV_ZV3MENU_OPEN", "=<control>:<page>", "open the game's menus at this page"},
    {"TROV_ZV3MENU_FREEZE", "=1", "the game's menus ignore the pointer"},
    {"TROV_ZV3MENU_DEBUG", "=1", "the debug overlay of the game's menus"},
    {"TROV_ZVMODE_SAVE", "=<file>", "play this career save"},
    {"TROV_ZVMODE_NOSAVE", "=1", "never write the career"},
    {"TROV_ZVMODE_FAKE_RACE", "=1", "every career race is won at once"},
    {"TROV_ZVMODE_FAKE_TROPHY", "=<n>",
     "a won race also brings trophy n (<n>:<credits> sets its money)"},
    {"TROV_ZVMODE_PRIZE_FRAME", "=<n>", "start the prize show at frame n"},
    {"TROV_ZVSETTING_EVENT", "=<event>", "the event that the car settings screen is opened for"},
    {"TROV_ZVSETTING_SCRIPT", "=<steps>", "pad presses for the car settings screen, split by ','"},
    {"TROV_PRIZE", "=<event>:<place>", "what the race prize screen presents"},
    {"TROV_RECORDS_KEY", "=<key>", "the ranking that the records screen shows"},
    {"TROV_QUICKRACE", "=<key=value,...>", "set up and script the quick race screen"},
    {"TROV_MENU", "=<file>:<page>:<n>",
     "open the menu viewer at this page, with element n focused"},
    {"TROV_MOVIE", "=<vol path>", "the movie theater plays this movie"},
    {"TROV_MOVIE_START", "=<s>", "from this many seconds in"},
    {"TROV_MOVIE_STILLS", "=1", "the movie theater opens on the course stills"},
    {"TROV_TEXT_MODE", "=<n>", "the mode of the text screen (0 to 2)"},
    {"TROV_VIEWER", "=<key=value,...>", "set up a 3D viewer (item, spin, wire, clean, ...)"},
    {"TROV_VIEWER_PAINT", "=<n>", "the paint of a mod car in the car viewer"},
};

// starts_a_race() looks only at whether TROV_ONLINE is set, not at its keys.
constexpr EnvironmentSwitch kOnline[] = {
    {"TROV_ONLINE", "=<key=value,...>",
     "script the online lobby (host, server, players, codefile, ...)"},
    {"TROV_NET_FORCE_RELAY", "=1", "never connect directly; go through the relay server"},
    {"TROV_NET_PREDICT", "=dead", "predict remote cars by dead reckoning, not by simulation"},
    {"TROV_NET_DEBUG", "=1", "log where remote cars are shown"},
};

// The units differ: TROV_HITCH counts milliseconds, TROV_DYN_CYCLE seconds.
constexpr EnvironmentSwitch kRendering[] = {
    {"TROV_HITCH", "=<ms>", "log every frame longer than this, with its parts"},
    {"TROV_CRASH_TEST", "=<kind>",
     "close at startup as a bug would (throw, segv, abort): the log's last line"},
    {"TROV_DYN_CYCLE", "=<s>", "sweep the dynamic resolution every s seconds"},
    {"TROV_DIRECT", "=1", "macOS: let fullscreen go direct-to-display"},
};

// The order here is the order of the help. Each array turns into a span that knows its length, so
// there is no count to keep in step when entries come or go.
constexpr SwitchGroup kGroups[] = {
    {"Screenshots and scripted input", "docs/dev/PLATFORMS.md", kScripted},
    {"General", "", kGeneral},
    {"Races", "docs/dev/RACE.md", kRaces},
    {"Menus and VI Vedu", "docs/dev/ZV_MODE.md, docs/behaviour/menus.md", kMenus},
    {"Online", "docs/dev/ONLINE.md", kOnline},
    {"Rendering and timing", "docs/dev/RENDERING.md, docs/dev/PLATFORMS.md", kRendering},
};

}  // namespace

// The span points at kGroups itself, so a caller may keep it.
std::span<const SwitchGroup> environment_switch_groups() {
    return kGroups;
}

}  // namespace trov
