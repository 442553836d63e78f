#pragma once

#include <string>
#include <vector>

#include "menu/flow/hooks/zv_mode_hooks.h"
#include "sample/menu/menu_set_writer.h"
#include "tests/menu/flow/game/flow_driver.h"

namespace trov::menu::flow {

/// A small disc whose title set has a page "root" of four finishing items and a page "map", and
/// whose "other" set has a page "top". The career hooks are empty again when it ends.
class FlowFixture : public FlowDriver {
public:
    FlowFixture() : FlowDriver(200) {
        sample::MenuSetWriter title("zv_mode");
        title.page("root", "Title")
            .finish("arcade", "Arcade", "go_arcade_menu")
            .finish("career", "Career", "go_sitemap")
            .link("theater", "Theater", "replay_theater")
            .finish("load", "Load", "go_load_game_menu")
            .popup("about", "About", "about");
        title.page("map", "Map").finish("race", "Race", "go_race").cancel_to("root");
        title.page("replay_theater", "Replays").back("back", "Back").cancel_to("root");
        title.dialog("about", "About", 1).back("ok", "OK");
        title.add_to(disc);
        sample::MenuSetWriter other("other");
        other.page("top", "Other").finish("go", "Go", "go_other");
        other.page("second", "Second", 2).finish("go", "Go", "go_other");
        other.add_to(disc);
    }

    ~FlowFixture() { set_zv_mode_hooks({}); }
};

}  // namespace trov::menu::flow
