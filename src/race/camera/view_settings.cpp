/*
 * Turns two configuration keys into race camera settings; a views value other than "zv3" leaves
 * the console-only choice off.
 */
#include "race/camera/view_settings.h"

#include "core/config/race_keys.h"
#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov::race {

ViewSettings read_view_settings(const IniDocument& config) {
    return {
        .console_views = equals_ignore_case(config.get_or(config::race::views), "zv3"),
        .shake = config.is_on(config::race::camera_shake),
    };
}

}  // namespace trov::race
