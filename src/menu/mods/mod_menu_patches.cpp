/*
 * Fills the menu patch record with one function for flow files and one for scenes, each of which
 * picks its work by the name of the menu set and leaves other sets alone.
 */
#include "menu/mods/mod_menu_patches.h"

#include "menu/flow/menu_set.h"
#include "menu/mods/arcade_layout.h"
#include "menu/mods/career_layout.h"
#include "menu/mods/dealer_flow.h"
#include "menu/mods/event_flow.h"
#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/wheel_flow.h"

namespace trov::game {
namespace {

void patch_layout(const std::string& set, int number, const ReadFn& reader,
                  menu::MenuScene& scene) {
    if (set == "arcade") {
        patch_arcade_layout(reader, scene);
    } else if (set == "zv_mode") {
        patch_career_layout(number, reader, scene);
    }
}

}  // namespace

void patch_career_flow(const std::string& set, const ReadFn& reader, menu::MblFile& flow) {
    if (set != "zv_mode") {
        return;
    }
    patch_zv_flow(reader, flow);
    patch_event_flow(reader, flow);
    patch_wheel_flow(reader, flow);
    // Copied after all three patches, so that it holds what each of them added; `patch_layout` is
    // handed no flow of its own.
    mod_menu::patched_career_flow() = flow;
}

void install_mod_menu_patches() {
    menu::flow::MenuPatches& patches = menu::flow::menu_patches();
    patches.mbl = patch_career_flow;
    patches.scene = patch_layout;
}

}  // namespace trov::game
