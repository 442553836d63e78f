#include "race/camera/view_settings.h"

#include "core/documents/ini.h"
#include "core/text/strings.h"

namespace trov::race {

ViewSettings read_view_settings(const IniDocument& config) {
    return {
        .console_views = equals_ignore_case(config.get_or("race", "views", "all"), "zv3"),
        .shake = !equals_ignore_case(config.get_or("race", "camera_shake", "on"), "off"),
    };
}

}  // namespace trov::race
