/*
 * Chooses the next demonstration race from the career data and wraps it in a race request. The
 * position of the last demo lives in the shared menu state, so the rotation carries on from one
 * idle period to the next.
 */
#include "menu/career/races/career_attract.h"

#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

constexpr int kFramesPerSecond = 60;
// Licences count from 0, so 4 is the fifth.
constexpr std::int32_t kDemoLicence = 4;

std::int32_t demo_level() {
    const ZvModeSession* session = menu_state().session.get();
    return session && session->mode.licenses.license_held(kDemoLicence) ? 1 : 0;
}

menu::flow::GameRequest demo_request(const ZvData& data, const ZvData::Demo& demo) {
    menu::flow::GameRequest request;
    request.action = "attract_demo";
    request.code = demo.code;
    request.course = demo.course;
    request.car = demo.car;
    request.attract_time_limit = data.attract_demo_seconds;
    request.page = menu::page::kTitle;
    return request;
}

}  // namespace

int attract_idle_frames() {
    const ZvData* data = menu_state().data.get();
    return data ? data->attract_idle_seconds * kFramesPerSecond : 0;
}

std::optional<menu::flow::GameRequest> attract_demo() {
    MenuState& menus = menu_state();
    const ZvData* data = menus.data.get();
    if (!data || data->demos.empty()) {
        return std::nullopt;
    }
    const std::int32_t level = demo_level();
    const auto count = static_cast<std::int64_t>(data->demos.size());
    for (std::int64_t step = 1; step <= count; ++step) {
        // Wraps round the list, and adding count brings a negative cursor back into range. With
        // three demos and the cursor at 2, the tries are 0, 1 and 2, so the demo shown last
        // repeats only when no other is allowed.
        const std::int64_t index = ((menus.demo_cursor + step) % count + count) % count;
        const ZvData::Demo& demo = data->demos[static_cast<std::size_t>(index)];
        if (demo.level <= level) {
            menus.demo_cursor = index;
            return demo_request(*data, demo);
        }
    }
    return std::nullopt;
}

}  // namespace trov::game::zv_menu
