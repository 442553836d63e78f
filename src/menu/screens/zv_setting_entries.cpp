/*
 * Registers three screens that open career pages directly, without a race before them. Each
 * factory reads its environment variable when it is called, not at registration, and falls back to
 * a default when the variable is unset.
 */
#include "app/screen_registry.h"
#include "core/process/environment.h"
#include "menu/screens/zv_setting_screen.h"

namespace trov::menu::screens {
namespace {

const ScreenRegistration kRecords({
    .id = "zvrecords",
    .title = "Records",
    .description = "The records menu (rankings) for a key from TROV_RECORDS_KEY.",
    .order = 18,
    .factory = [] { return make_records_screen(env("TROV_RECORDS_KEY").value_or("mt:M400")); },
    .needs_disc = true,
});

const ScreenRegistration kPrize({
    .id = "zvprize",
    .title = "VI Vedu race prize",
    .description =
        "The race prize page (cup / consolation) for TROV_PRIZE=<event>:<place> (screenshots).",
    .order = 19,
    .factory =
        [] {
            // The third argument is split at its colon by the screen: the default gives event
            // "Gstarter_e_0001" and place 0.
            return std::make_unique<ZvSettingScreen>(
                "", "", env("TROV_PRIZE").value_or("Gstarter_e_0001:0"));
        },
    .needs_disc = true,
});

const ScreenRegistration kSetting({
    .id = "zvsetting",
    .title = "VI Vedu car settings",
    .description = "The car settings menu (springs, dampers, gears, LSD, ...) for the ZV-mode car.",
    .order = 17,
    .factory = [] { return make_zv_setting_screen(env("TROV_ZVSETTING_EVENT").value_or("")); },
    .needs_disc = true,
});

}  // namespace
}  // namespace trov::menu::screens
