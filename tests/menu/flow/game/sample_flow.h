#pragma once

#include "sample/menu/title_menus.h"
#include "tests/menu/flow/game/flow_fixture.h"

namespace trov::menu::flow {

/// The sample disc's title and arcade menus, with the flow started on the title page.
class SampleFlow : public FlowDriver {
public:
    SampleFlow() : FlowDriver(400) {
        sample::add_title_menus(disc);
        sample::add_arcade_menus(disc);
    }

    ~SampleFlow() { set_zv_mode_hooks({}); }

    /// Walks a single race from the title page to the car page: `level` presses down on the level
    /// page and `course` and `car_class` presses right on their pickers.
    void to_car_page(int level, int course, int car_class, std::uint16_t held = 0) {
        started();
        press(pad::kConfirm);
        press(pad::kConfirm);
        for (int i = 0; i < level; ++i) {
            press(pad::kDown);
        }
        press(pad::kConfirm, held);
        for (int i = 0; i < course; ++i) {
            press(pad::kRight);
        }
        press(pad::kConfirm);
        for (int i = 0; i < car_class; ++i) {
            press(pad::kRight);
        }
        press(pad::kConfirm);
    }
};

}  // namespace trov::menu::flow
