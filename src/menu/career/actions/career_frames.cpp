/*
 * Advances the moving parts of the career menu: `on_tick` counts down animations and delayed
 * sounds, while `on_frame` glides the map cursor and runs the open page's work. That work is a
 * chain of handlers in which `nullopt` means the page is not theirs and an empty string means it
 * was handled in silence, which ends the chain. One sound can leave per call, so further ones wait
 * in `frame_sounds` for a frame that has none of its own. The rows and scrolls moved here are
 * shared with the pointer and pad input.
 */
#include "menu/career/actions/career_frames.h"

#include <algorithm>
#include <cmath>

#include "core/maths/random.h"
#include "game/career/zv_mode.h"
#include "game/setup/setting_texts.h"
#include "game/setup/slider_edit.h"
#include "menu/career/actions/career_upkeep.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/list_geometry.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/controller/page_layout.h"
#include "menu/flow/pad_bits.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::MenuController;
using namespace menu::flow::pad;

// How near the gliding cursor must come before the focus moves to its item. Each frame covers a
// share of the way that is left, so waiting for an exact hit would hold the focus back long after
// the cursor seems to stand still.
constexpr float kMapArrived = 12;

/// A scroll that follows its target: snapped when a new page takes it, held while the pointer
/// holds the list, else eased.
void follow(std::string& page, float& value, const std::string& name, float target,
            const std::string& hover_page, float hover_scroll) {
    // The new-page test comes first, so a page's first frame lands on its target even if a pointer
    // hold bears the same name.
    if (page != name) {
        page = name;
        value = target;
    } else if (hover_page == name) {
        value = hover_scroll;
    } else {
        value = menu::flow::ease_scroll(value, target);
    }
}

// Hands control back once the wash, the oil change and the car presentation have all let go.
// Asking for all three keeps the end of one from freeing the input while another still runs.
void release_input(MenuController& controller) {
    const MenuState& menus = menu_state();
    if (controller.ignore_control() && !menus.wash_on && !menus.oil_on && !car_get_holding()) {
        controller.set_ignore_control(false);
    }
}

// An index out of range, or an item without an element, gives the centre of the map, so the glide
// has a target in each case.
std::pair<float, float> item_centre(const MenuController& controller, int index) {
    const auto& items = controller.items();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() ||
        !items[static_cast<std::size_t>(index)].element) {
        return {kMapCentreX, kMapCentreY};
    }
    const menu::Element& element = *items[static_cast<std::size_t>(index)].element;
    return {element.x + element.w / 2, element.y + element.h / 2};
}

void glide_map_cursor(MenuController& controller) {
    MenuState& menus = menu_state();
    if (controller.levels().empty() || controller.page_name() != menu::page::kSiteMap) {
        // Switching the cursor off on leaving the map makes `map_input` start it afresh at the
        // map's centre on the next visit.
        menus.cursor_on = false;
        return;
    }
    if (controller.levels().size() != 1 || !menus.cursor_on || menus.cursor_item < 0) {
        return;
    }
    // At rest the cursor follows the focus, whoever moved it. During a glide the direction is
    // reversed: the focus waits for the cursor, so it must not overwrite the item being headed
    // for.
    if (!menus.cursor_moving && controller.focus() >= 0) {
        menus.cursor_item = controller.focus();
    }
    const auto [x, y] = item_centre(controller, menus.cursor_item);
    // Each frame covers 0.3 of the remaining way. From 100 units off the distance goes 70, 49,
    // 34.3 and so on, and falls below `kMapArrived` on the sixth frame, at about 11.8.
    menus.cursor_x += (x - menus.cursor_x) * 0.3f;
    menus.cursor_y += (y - menus.cursor_y) * 0.3f;
    if (std::hypot(x - menus.cursor_x, y - menus.cursor_y) >= kMapArrived || !menus.cursor_moving) {
        return;
    }
    menus.cursor_moving = false;
    const auto& items = controller.items();
    if (controller.focus() != menus.cursor_item &&
        static_cast<std::size_t>(menus.cursor_item) < items.size()) {
        const menu::MblItem* item = items[static_cast<std::size_t>(menus.cursor_item)].item;
        if (item && !item->name.empty()) {
            controller.set_focus(item->name);
        }
    }
}

// With a single level open, whatever page it is gets its frame work. With more levels, just the
// setting sliders and the admitted cars do, so a panel opened over a list stops the pad from
// moving the rows beneath it.
bool career_page_open(const MenuController& controller) {
    const std::size_t levels = controller.levels().size();
    if (levels == 0) {
        return false;
    }
    const std::string& page = controller.page_name();
    return levels == 1 || page.starts_with(menu::page::kSettingSliders) ||
           page == menu::page::kAdmittedCars;
}

// Gives no answer to the chain, so the later handlers still run on the wheel pages. The hovered
// wheel is emptied on other pages, so that no stale wheel stays named after leaving the shop.
void wheel_shop_frame(const MenuController& controller, ZvModeSession& session) {
    const std::string& page = controller.page_name();
    if (!page.starts_with(menu::page::kWheelBrands)) {
        session.hovered_wheel.clear();
        return;
    }
    const menu::flow::ItemState* focused = controller.focused();
    session.hovered_wheel = focused && focused->item ? wheel_of_item(focused->item->name) : "";
    WheelRow row;
    if (wheel_row(controller, row)) {
        MenuState& menus = menu_state();
        follow(menus.wheel_scroll_page, menus.wheel_scroll, page, row.target, menus.wheel_drag_page,
               menus.wheel_drag_scroll);
    }
}

// Down is positive because rows are numbered from the top. With both directions set, down wins.
int vertical_step(const MenuController& controller) {
    const std::uint16_t dirs = controller.dirs();
    return dirs & kDown ? 1 : dirs & kUp ? -1 : 0;
}

// Left and right move by 1, the shoulder buttons by 10. The tests run in order, so right beats
// left and either beats the shoulder buttons.
int slider_step(const MenuController& controller) {
    const std::uint16_t dirs = controller.dirs();
    if (dirs & kRight) {
        return 1;
    }
    if (dirs & kLeft) {
        return -1;
    }
    if (dirs & kR1) {
        return 10;
    }
    return dirs & kL1 ? -10 : 0;
}

// Works out the new value from the focused slider and the pad step, and leaves storing it to
// `slider_set`. The answer is "param" for a change, "disable" for a refusal and empty when no step
// was asked for.
std::optional<std::string> slider_frame(const MenuController& controller, ZvModeSession& session) {
    const menu::flow::ItemState* focused = controller.focused();
    if (!controller.page_name().starts_with(menu::page::kSettingSliders) || !focused ||
        !focused->item || !focused->item->name.starts_with("slider_")) {
        return std::nullopt;
    }
    const int step = slider_step(controller);
    GarageCar* real = setting_real();
    GarageCar* work = setting_work();
    if (step == 0 || !real || !work) {
        return std::string();
    }
    const std::string& name = focused->item->name;
    const std::optional<SliderRange> range = slider_range(session.mode, *real, *work, name);
    if (!range || !slider_enabled(*session.mode.data, *work, name)) {
        return std::string("disable");
    }
    // A band, when there is one, narrows the full range. Both ends are exclusive, hence the minus
    // 1: with a band from 20 to 31 the highest value is 30, so a step of 10 from 28 stops at 30,
    // and another step from there changes nothing and answers "disable".
    const bool banded = range->band_end > range->band_min;
    const std::int32_t low = banded ? range->band_min : range->min;
    const std::int32_t high = (banded ? range->band_end : range->end) - 1;
    const std::int32_t value = std::max(std::min(range->value + step, high), low);
    if (range->end - range->min < 2 || value == range->value) {
        return std::string("disable");
    }
    return slider_set(session.mode, *real, *work, name, value, session.setting_arg) ? "param"
                                                                                    : "disable";
}

std::optional<std::string> dealer_frame(const MenuController& controller, ZvModeSession& session) {
    const std::string& page = controller.page_name();
    if (page.size() < 5 || !page.starts_with(menu::page::kDealers) || !page.ends_with("_car")) {
        return std::nullopt;
    }
    const int step = vertical_step(controller);
    const int count = session.mode.data->color_count(session.dealer_car);
    if (step == 0 || count < 2) {
        return std::string();
    }
    // Wraps round at both ends. Adding `count` first keeps the sum from going negative: with 4
    // paints, going up from paint 0 gives (4 - 1 + 0) % 4 = 3.
    session.dealer_paint = (count + step + session.dealer_paint) % count;
    return std::string("cursor");
}

std::optional<std::string> list_frame(MenuController& controller, ZvModeSession& session) {
    const std::string& page = controller.page_name();
    const bool garage = page == menu::page::kGarageCars || page == menu::page::kGarageTrade;
    if (!garage && page != menu::page::kAdmittedCars && page != menu::page::kFreeRunRecords) {
        return std::nullopt;
    }
    // The popup ends this frame's work on the list, so a direction held together with start does
    // not move the row as well.
    if (garage && (controller.pressed() & kStart)) {
        controller.popup(page == menu::page::kGarageCars ? menu::page::kGarageCarPanel
                                                         : menu::page::kGarageTradePanel);
        return std::string();
    }
    std::string sound;
    ListRows rows;
    // The pointer leads to the page's own row number, so assigning through it moves the cursor.
    // Null means there is no list to move or scroll.
    std::int32_t* cursor = page_list(controller, session, rows);
    if (!cursor) {
        return sound;
    }
    const int step = vertical_step(controller);
    if (step != 0 && rows.count > 0) {
        const std::int32_t moved = std::clamp(*cursor + step, 0, rows.count - 1);
        if (moved != *cursor) {
            *cursor = moved;
            sound = page == menu::page::kFreeRunRecords ? "select" : "cursor";
            // Filled again so that `rows.target` belongs to the new row; otherwise the scroll
            // below would chase the old one for a frame.
            page_list(controller, session, rows);
        }
    }
    MenuState& menus = menu_state();
    follow(menus.list_scroll_page, menus.list_scroll, page, rows.target, menus.list_drag_page,
           menus.list_drag_scroll);
    return sound;
}

std::optional<std::string> wheel_list_frame(const MenuController& controller,
                                            ZvModeSession& session) {
    if (controller.page_name() != menu::page::kGarageWheels) {
        return std::nullopt;
    }
    const std::uint16_t dirs = controller.dirs();
    const int step = dirs & kRight ? 1 : dirs & kLeft ? -1 : 0;
    // The last column equals the number of wheels, so there is one column more than wheels: 3
    // wheels give columns 0 to 3. The clamp below brings the column back into range after the
    // wheel count has shrunk.
    const auto last = static_cast<std::int32_t>(session.mode.state.wheels.size());
    session.wheel_column = std::clamp(session.wheel_column, 0, last);
    std::string sound;
    if (step != 0) {
        const std::int32_t moved = std::clamp(session.wheel_column + step, 0, last);
        if (moved != session.wheel_column) {
            session.wheel_column = moved;
            sound = "cursor";
        }
    }
    WheelList list;
    if (wheel_list(controller, session, list)) {
        const MenuState& menus = menu_state();
        // The snap comes before the pointer hold, so the page's first frame shows the chosen
        // column at once, with no slide from the scroll of an earlier visit.
        if (!session.wheel_scroll_set) {
            session.wheel_scroll = list.target;
            session.wheel_scroll_set = true;
        } else if (menus.wheel_drag_page == controller.page_name()) {
            session.wheel_scroll = menus.wheel_drag_scroll;
        } else {
            session.wheel_scroll = menu::flow::ease_scroll(session.wheel_scroll, list.target);
        }
    }
    return sound;
}

std::string career_page_frame(MenuController& controller, ZvModeSession& session) {
    std::string sound;
    // A running presentation takes the whole frame: no slider, paint or list reacts to the pad
    // until it lets go.
    if (presentation_frame(controller, &session, controller.page_name(), sound)) {
        return sound;
    }
    wheel_shop_frame(controller, session);
    for (const auto& step : {slider_frame, dealer_frame}) {
        // The test is for an answer, not for a sound: an empty string also stops the chain here.
        if (std::optional<std::string> answer = step(controller, session)) {
            return *answer;
        }
    }
    if (std::optional<std::string> answer = list_frame(controller, session)) {
        return *answer;
    }
    return wheel_list_frame(controller, session).value_or("");
}

}  // namespace

std::string on_tick(MenuController& controller) {
    MenuState& menus = menu_state();
    menus.tick_frame = controller.ticks();
    const std::string wash = step_car_wash(controller);
    const std::string oil = step_oil_change(controller);
    // Both animations are stepped before a sound is picked, so neither stands still because the
    // other made a noise. The wash's sound goes first.
    std::string sound = wash.empty() ? oil : wash;
    std::vector<SoundTimer> waiting;
    for (SoundTimer& timer : menus.timed_sounds) {
        // A timer is counted down before it may fire, so one set to 2 waits two ticks and sounds
        // on the third. When several are due together, the first takes this tick's free place and
        // the others queue for `on_frame`, in their order.
        if (timer.frames > 0) {
            --timer.frames;
            waiting.push_back(std::move(timer));
        } else if (sound.empty()) {
            sound = std::move(timer.sound);
        } else {
            menus.frame_sounds.push_back(std::move(timer.sound));
        }
    }
    menus.timed_sounds = std::move(waiting);
    return sound;
}

std::string on_frame(MenuController& controller) {
    MenuState& menus = menu_state();
    ZvModeSession* session = menus.session.get();
    if (session) {
        // The career's random state steps once a frame even when nothing asks for a number, so
        // later draws also depend on how long the player stays in the menus.
        GameRandom::next(session->mode.state.rng);
    }
    release_input(controller);
    glide_map_cursor(controller);
    std::string sound;
    if (session && career_page_open(controller)) {
        sound = career_page_frame(controller, *session);
    }
    // The page's own sound goes first; a queued one keeps its place until a silent frame, and at
    // most one leaves the queue per frame.
    if (sound.empty() && !menus.frame_sounds.empty()) {
        sound = std::move(menus.frame_sounds.front());
        menus.frame_sounds.erase(menus.frame_sounds.begin());
    }
    return sound;
}

}  // namespace trov::game::zv_menu
