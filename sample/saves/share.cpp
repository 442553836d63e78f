/*
 * Registers the save icon files as disc content; the Vexlin variant also gets the same icon under
 * a second name.
 */
#include "sample/disc/content.h"
#include "sample/saves/save_icon.h"

namespace trov::sample {
namespace {

const Registration kSaveIcons("save icons", [](DiscContent& disc) {
    disc.add_file("menu/icon/icon.sys", save_icon_sys());
    disc.add_file(std::string("menu/icon/") + kSaveIconName, save_icon());
    if (disc.variant.is_vexlin()) {
        disc.add_file(std::string("menu/icon/") + kVexlinSaveIconName, save_icon());
    }
});

}  // namespace
}  // namespace trov::sample
