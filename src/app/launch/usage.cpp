#include "app/launch/usage.h"

#include <cstdio>
#include <string_view>

#include "app/screen_registry.h"
#include "core/process/app_identity.h"

namespace trov {
namespace {

constexpr const char* kOptions = R"(Usage: trov [disc.iso|disc.chd] [options]

  disc.iso|disc.chd      a ZV3 disc image (default: the one opened last)
  --screen <id>          open a screen instead of the game (ids below)
  --hub                  start in Developer options ([app] start = hub)
  --host                 start in Online battle hosting a session; its code is printed
                         (Host (IP) when no relay server is set)
  --join <code>          start in Online battle joining the session with this code
  --browse <vol path>    open the asset browser on a file in ZV3.VOL
  --shot <out.png>       save frame 30 (TROV_SHOT_FRAME) as a PNG and quit
  --visible              show the window in a scripted run (--shot, the TROV_* scripts)
  --headless             no window, sound or input from the player, in any run
  --pace <n>|display|off windowless runs: n frames a second (default 60), the display's rate, or unpaced
  --msaa <n>             MSAA sample count ([video] msaa)
  --render-scale <s>     auto or 0.5..4.0 ([video] render_scale)
  --no-gpu               the 2D renderer only, no 3D ([video] gpu = 0)
  --gles                 OpenGL ES before SDL_GPU for 3D, Windows and Linux ([video] gpu = gles)
  --gles-driver          Windows: --gles with the driver's, not ANGLE ([video] gpu = gles_driver)
  --no-vr                VR builds: the window, not the headset ([vr] enabled = off)
  --probe-3d gles|gles_driver  for launchers: exit 0 when 3D through OpenGL ES would open,
                         1 when not, and open nothing
  --env NAME=value       set one of the variables below
  -h, --help             this text

Android and iOS: one argument per line in args.txt in the user data folder.
)";

constexpr const char* kVariables = R"(
Testing variables (in the environment, or --env NAME=value):

 Screenshots and scripted input (docs/dev/PLATFORMS.md)
  TROV_SHOT_FRAME=<n>          --shot saves frame n (default 30)
  TROV_SHOT_COUNT=<n>          n frames from there, as <out>-<k>.png
  TROV_CAPTURE3D=<f>,<n>,<png>  save n frames of a 3D view alone, from its frame f
  TROV_POINTER_SCRIPT=<steps>  mouse and touch in 640x360 UI units, steps split by ';':
                               wait:<frames> move:<x> <y> click:<x> <y> rclick:<x> <y>
                               drag:<x0> <y0> <x1> <y1> wheel:<n> <x> <y> tap:<x> <y>
                               pinch:<x> <y> <from> <to>
  TROV_KEY_SCRIPT=<steps>      keys by SDL's names, steps split by ';': wait:<frames>
                               down:<key> up:<key> tap:<key> (a held key repeats every frame)
  TROV_FILE_DIALOG=<path>      answer file dialogs with this path ("-": cancel)
  TROV_UPDATE_CHECK=1          scripted runs check for updates too (otherwise the cached answer)
  TROV_DISCORD=1               scripted runs show rich presence too ([discord] status and app_id)
  TROV_VISIBLE=1               scripted runs show the window (--visible)
  TROV_HEADLESS=1              no window in any run (--headless)

 General
  TROV_DATA_DIR=<dir>          the user data folder (config.ini, saves, replays, mods)
  OSKADEL_DATA=<dir>           a launcher's data folder: the user data folder after TROV_DATA_DIR
  OSKADEL=1                    started by a launcher that installs updates: only required ones shown
  TROV_LANG=<code>             play the disc in this language (US, BR, FR, GR, IT, SP, JP, ...)
  TROV_SKIP_MOVIES=1           every movie ends at once
  TROV_PHONE=1                 desktop: a 20:9 phone-shaped window with the touch UI
  TROV_TOUCH_SHOW=1            show the on-screen controls from the start
  TROV_SETTINGS_TAB=<n>        open the settings on this tab (0 to 7)
  TROV_CAMERA_EDITOR=<new|id>  open the settings on the Cameras page and the camera editor
  TROV_MOD_ZIP=<zip>           the mods screen installs this archive

 Races (docs/dev/RACE.md)
  TROV_RACE=<key=value,...>    set up and script the race screen (car, course, laps, ...)
  TROV_RACE_DEBUG=1            log more about the race and its view
  TROV_RACE_TRACE=<file>       write the player's car at every tick
  TROV_EXACT_DEBUG=1           log every car of the simulation as the race runs
  TROV_ORIGINAL_RES=<mode>     draw races at the console's resolution (1, bilinear; 0: off)
  TROV_NO_ENV=1                no environment reflections on cars
  TROV_NO_COURSE_FOG=1         no course fog
  TROV_NO_FAR_PLANE=1          ignore the course's far distance
  TROV_NO_DOF=1                no depth of field in replays
  TROV_DEMO_SIGN=<n>           the sign of the steering in the disc's demos (default -1)

 Menus and VI Vedu (docs/dev/ZV_MODE.md, docs/behaviour/menus.md)
  TROV_ZV3MENU_SCRIPT=<steps>  pad presses and waits for the game's menus, split by ','
  TROV_ZV3MENU_OPEN=<control>:<page>  open the game's menus at this page
  TROV_ZV3MENU_FREEZE=1        the game's menus ignore the pointer
  TROV_ZV3MENU_DEBUG=1         the debug overlay of the game's menus
  TROV_ZVMODE_SAVE=<file>      play this career save
  TROV_ZVMODE_NOSAVE=1         never write the career
  TROV_ZVMODE_FAKE_RACE=1      every career race is won at once
  TROV_ZVMODE_FAKE_TROPHY=<n>  a won race also brings trophy n (<n>:<credits> sets its money)
  TROV_ZVMODE_PRIZE_FRAME=<n>  start the prize show at frame n
  TROV_ZVSETTING_EVENT=<event>  the event that the car settings screen is opened for
  TROV_ZVSETTING_SCRIPT=<steps>  pad presses for the car settings screen, split by ','
  TROV_PRIZE=<event>:<place>   what the race prize screen presents
  TROV_RECORDS_KEY=<key>       the ranking that the records screen shows
  TROV_QUICKRACE=<key=value,...>  set up and script the quick race screen
  TROV_MENU=<file>:<page>:<n>  open the menu viewer at this page, with element n focused
  TROV_MOVIE=<vol path>        the movie theater plays this movie (from TROV_MOVIE_START seconds)
  TROV_MOVIE_STILLS=1          the movie theater opens on the course stills
  TROV_TEXT_MODE=<n>           the mode of the text screen (0 to 2)
  TROV_VIEWER=<key=value,...>  set up a 3D viewer (item, spin, wire, clean, ...)
  TROV_VIEWER_PAINT=<n>        the paint of a mod car in the car viewer

 Online (docs/dev/ONLINE.md)
  TROV_ONLINE=<key=value,...>  script the online lobby (host, server, players, codefile, ...)
  TROV_NET_FORCE_RELAY=1       never connect directly; go through the relay server
  TROV_NET_PREDICT=dead        predict remote cars by dead reckoning, not by simulation
  TROV_NET_DEBUG=1             log where remote cars are shown

 Rendering and timing (docs/dev/RENDERING.md, docs/dev/PLATFORMS.md)
  TROV_HITCH=<ms>              log every frame longer than this, with its parts
  TROV_CRASH_TEST=<kind>       close at startup as a bug would (throw, segv, abort): the log's last line
  TROV_DYN_CYCLE=<s>           sweep the dynamic resolution every s seconds
  TROV_DIRECT=1                macOS: let fullscreen go direct-to-display
  TROV_VR_EYE_SIZE=<size>      VR builds: the size of each eye's picture
  TROV_VR_TIMING=1             VR builds: log the headset's frame timing
)";

void print_screens(std::FILE* out, bool home) {
    for (const ScreenEntry* entry : listed_screens(home)) {
        std::fprintf(out, "  %-12s %s%s\n", entry->id, entry->description,
                     entry->needs_disc ? "" : " *");
    }
}

void print_options_and_screens(std::FILE* out) {
    std::fputs(kOptions, out);
    std::fputs("\nScreens (--screen <id>; * needs no disc):\n On the home menu\n", out);
    print_screens(out, true);
    std::fputs(" Developer options\n", out);
    print_screens(out, false);
}

}  // namespace

bool wants_launch_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (const std::string_view arg = argv[i]; arg == "--help" || arg == "-h") {
            return true;
        }
    }
    return false;
}

void print_launch_help() {
    std::printf("%s %s\n\n", app_identity().name.c_str(), app_identity().version.c_str());
    print_options_and_screens(stdout);
    std::fputs(kVariables, stdout);
    std::fflush(stdout);
}

void print_usage_error(const std::string& error) {
    std::fprintf(stderr, "trov: %s\n\n", error.c_str());
    print_options_and_screens(stderr);
    std::fflush(stderr);
}

}  // namespace trov
