/*
 * Runs the career's prize and award presentations. Shows wait in a queue in the shared menu state;
 * next_presentation ends the current one and opens the next, presentation_frame then advances it
 * once per frame, and the remaining functions report its progress to pages and drawing. The shared
 * show_frame is the clock for layers, models and enabled items, and it restarts with each show.
 * Money is shown through a count-up whose finishing frame is remembered, because later fades and
 * the trophy page's confirmation are timed from it.
 */
#include "menu/career/pages/career_shows.h"

#include <algorithm>

#include "core/bytes/bytes.h"
#include "core/maths/numeric.h"
#include "core/maths/random.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "game/career/awards/career_results.h"
#include "game/career/zv_mode.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/session_cars.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/controller/menu_controller.h"

namespace trov::game::zv_menu {
namespace {

// Only grades 5 to 8 have a prize show; race_prize_show subtracts the first to index its four
// class names, so the range and that table must change together.
constexpr int kFirstPrizeClass = 5;
constexpr int kLastPrizeClass = 8;
constexpr int kPaidPlaces = 6;
constexpr int kCountUpDone = 3;
constexpr std::size_t kNameLimit = 15;
constexpr std::size_t kChassisSpanByte = 20;
constexpr std::size_t kBodyHeightByte = 44;
constexpr std::uint16_t kConfirmBit = 0x010;
constexpr std::uint16_t kL1Bit = 0x100;
constexpr std::uint16_t kR1Bit = 0x200;

bool counts_up(const std::string& page) {
    return page == menu::page::kCareerPrize || page == menu::page::kTrophyGet ||
           page == menu::page::kConsolationPrize;
}

void start_count_up(Show& show, const ZvModeSession* session) {
    if (show.count_started || !session) {
        return;
    }
    // The count starts at the credits less what credits_ahead() reports. With 15,000 credits,
    // 5,000 ahead and a prize of 5,000 it runs from 10,000 to 15,000. count_started keeps later
    // frames from setting it back.
    const std::int64_t credits = session->mode.state.credits;
    const std::int64_t from = credits - show.credits_ahead();
    show.count_up.shown = from;
    show.count_up.target = saturating_add(from, show.money);
    show.count_started = true;
}

/// One frame of the count-up; "cursor" when it ticks.
void step_count_up(Show& show, const ZvModeSession* session, int frame, bool confirm,
                   std::string& sound) {
    if (!session) {
        return;
    }
    start_count_up(show, session);
    // Confirm reaches the count-up only while it is still running. The first finished frame is
    // stored once; trophy_ok and remain_alpha measure from it.
    const bool pressed = show.count_up.phase != kCountUpDone && confirm;
    if (step_prize_count_up(show.count_up, pressed)) {
        sound = "cursor";
    }
    if (show.count_up.phase == kCountUpDone && show.count_done_frame < 0) {
        show.count_done_frame = frame;
    }
}

CarGetRoulette::Size roulette_size(const data::CarDatabase& database, const std::string& label) {
    CarGetRoulette::Size size;
    const data::Car* car = database.car(label);
    if (!car) {
        return size;
    }
    // The size checks cover the whole field: two bytes at 20 need a record of 22, and four bytes
    // at 44 need 48. A missing or shorter record leaves the default size.
    if (const ByteSpan* chassis = database.record(data::TableId::chassis, car->parts[3]);
        chassis && chassis->size() >= kChassisSpanByte + 2) {
        size.span = read_u16(*chassis, kChassisSpanByte);
    }
    if (const ByteSpan* body = database.record(data::TableId::racing_modify, car->parts[5]);
        body && body->size() >= kBodyHeightByte + 4) {
        const float height = read_f32(*body, kBodyHeightByte);
        // A height that is not finite becomes 0, and others are clamped to the integer's range.
        size.height = std::isfinite(height) ? saturate_cast<std::int32_t>(height) : 0;
    }
    return size;
}

// Replays the roulette from frame 1 instead of jumping, so its state and stop frame match a show
// that had really run that long. A count of zero or less leaves it at the start.
void fast_forward_roulette(Show& show, int frames) {
    MenuState& menus = menu_state();
    menus.show_frame = 0;
    for (int k = 1; k <= frames; ++k) {
        menus.show_frame = k;
        show.roulette.step();
        if (show.roulette.done && show.roulette_stop_frame < 0) {
            show.roulette_stop_frame = k;
        }
    }
}

// Replays from frame 1 without a confirm press, up to the frame already set by the caller. The
// ticks' sound is dropped.
void fast_forward_count_up(Show& show, const ZvModeSession& session) {
    MenuState& menus = menu_state();
    const int frames = menus.show_frame;
    menus.show_frame = 0;
    std::string sound;
    for (int k = 1; k <= frames; ++k) {
        menus.show_frame = k;
        step_count_up(show, &session, k, false, sound);
    }
}

/// TROV_ZVMODE_PRIZE_FRAME: a presentation opens that many frames in, for pictures of it.
void apply_prize_frame(Show& show) {
    const std::optional<std::string> value = env("TROV_ZVMODE_PRIZE_FRAME");
    if (!value) {
        return;
    }
    MenuState& menus = menu_state();
    const int frames = leading_int(*value);
    menus.show_frame = std::max(frames, 0);
    if (show.page == menu::page::kCarGet) {
        fast_forward_roulette(show, frames);
    } else if (menus.session && counts_up(show.page)) {
        fast_forward_count_up(show, *menus.session);
    }
}

void set_layer(menu::flow::MenuController& controller, const std::string& layer, bool on) {
    controller.set_layer(layer, on ? 1 : 0);
}

bool car_get_frame(menu::flow::MenuController& controller, Show& show) {
    MenuState& menus = menu_state();
    // Tested before the step, so the "after" layer comes on in the call after the one in which the
    // roulette stops.
    if (show.roulette.done) {
        set_layer(controller, "after", true);
    }
    ++menus.show_frame;
    const bool was_done = show.roulette.done;
    show.roulette.step();
    // Control is released once, on the change to done. A roulette that fast-forwarding has already
    // finished does not pass here; next_presentation reports it as not holding from the start.
    if (show.roulette.done && !was_done) {
        show.roulette_stop_frame = menus.show_frame;
        controller.set_ignore_control(false);
    }
    return true;
}

bool license_frame(menu::flow::MenuController& controller, const Show& show) {
    MenuState& menus = menu_state();
    const int frame = menus.show_frame++;
    // The layer names are built from the first layer's text before "_mess", so the list must not
    // be empty; presentation_frame checks that. The first message shows on frames 0 to 238, the
    // second from 359, and neither in between.
    const std::string& first = show.layers.front();
    const std::string base = first.substr(0, first.find("_mess"));
    set_layer(controller, base + "_mess0", frame < 239);
    set_layer(controller, base + "_mess1", frame > 358);
    return true;
}

bool trophy_frame(menu::flow::MenuController& controller, const ZvModeSession* session,
                  std::string& sound) {
    MenuState& menus = menu_state();
    // The layers use the frame number before the increment, while the count-up gets the one after
    // it. The last message appears by the same test that enables the page's items.
    const int frame = menus.show_frame++;
    if (menus.show) {
        const bool confirm = controller.pressed() & kConfirmBit;
        step_count_up(*menus.show, session, menus.show_frame, confirm, sound);
    }
    set_layer(controller, "mess0", frame < 179);
    set_layer(controller, "get_mess", frame > 268);
    set_layer(controller, "mess1", trophy_ok());
    return true;
}

void name_entry_frame(menu::flow::MenuController& controller, const ZvModeSession* session,
                      std::string& sound) {
    // The shoulder buttons repeat while held, as the other keys of the page do.
    const std::uint16_t steps = controller.dirs();
    // L1 wins when both shoulder buttons are down.
    const int direction = steps & kL1Bit ? -1 : steps & kR1Bit ? 1 : 0;
    if (direction == 0 || !named_entry() || !session) {
        return;
    }
    if (menu_state().session->name_box.move(direction)) {
        sound = "cursor";
    }
}

}  // namespace

// Places count from 0: the first three get a medal model and later ones the consolation page.
// Grade 6 at place 1 gives "race/g_normal_silver.prm". Other grades, a negative place or a prize
// below 1 give no show.
std::optional<Show> race_prize_show(const ZvMode& mode, const std::string& event, int place,
                                    std::int64_t money) {
    const std::optional<EventRules> rules = mode.entry.rules(event);
    if (!rules || rules->grade < kFirstPrizeClass || rules->grade > kLastPrizeClass || money < 1 ||
        place < 0) {
        return std::nullopt;
    }
    constexpr const char* kClass[] = {"easy", "normal", "hard", "special"};
    constexpr const char* kMedal[] = {"gold", "silver", "bronze"};
    Show show;
    show.money = money;
    show.rank_text = ordinal(place);
    show.credited = true;
    if (place >= 3) {
        show.control = show.page = menu::page::kConsolationPrize;
        show.model = "race/consolation.prm";
    } else {
        show.control = show.page = menu::page::kCareerPrize;
        show.model = std::string("race/g_") + kClass[rules->grade - kFirstPrizeClass] + "_" +
                     kMedal[place] + ".prm";
    }
    return show;
}

std::optional<menu::flow::ZvModeHooks::Presentation> next_presentation() {
    MenuState& menus = menu_state();
    if (menus.show) {
        // A show with an entry key saves the career as it closes, so a name typed during it is
        // kept.
        if (!menus.show->entry_key.empty() && menus.session) {
            menus.session->autosave();
        }
        menus.show.reset();
    }
    if (menus.shows.empty()) {
        return std::nullopt;
    }
    menus.show = std::move(menus.shows.front());
    menus.shows.erase(menus.shows.begin());
    menus.show_frame = 0;
    ++menus.show_count;
    Show& show = *menus.show;
    // The roulette must be started before the prize frame is applied, since fast-forwarding steps
    // it, and the answer's last field reads whether it is done.
    if (show.page == menu::page::kCarGet) {
        start_car_get(show);
    }
    apply_prize_frame(show);
    if (RankEntry* entry = named_entry()) {
        menus.session->name_box.reset(entry->name, kNameLimit);
    }
    return menu::flow::ZvModeHooks::Presentation{
        show.control, show.page, show.layers,
        show.page == menu::page::kCarGet && !show.roulette.done};
}

// Advances whatever presentation the page belongs to. False means that the page is none of them,
// or a licence page without a show or layers.
bool presentation_frame(menu::flow::MenuController& controller, const ZvModeSession* session,
                        const std::string& page, std::string& sound) {
    MenuState& menus = menu_state();
    Show* show = menus.show ? &*menus.show : nullptr;
    if (page == menu::page::kCarGet && show && show->page == menu::page::kCarGet) {
        return car_get_frame(controller, *show);
    }
    // A car page without a car-get show only counts frames. Of the small prize pages, the career
    // and consolation ones also run the count-up.
    if (page == menu::page::kCarGet || page == menu::page::kNoCarGet || is_mini_prize(page)) {
        ++menus.show_frame;
        if (show && (page == menu::page::kCareerPrize || page == menu::page::kConsolationPrize)) {
            const bool confirm = controller.pressed() & kConfirmBit;
            step_count_up(*show, session, menus.show_frame, confirm, sound);
        }
        return true;
    }
    if (page == menu::page::kLicenceGet) {
        return show && !show->layers.empty() && license_frame(controller, *show);
    }
    if (page == menu::page::kTrophyGet) {
        return trophy_frame(controller, session, sound);
    }
    if (page == menu::page::kNameEntry) {
        name_entry_frame(controller, session, sound);
        return true;
    }
    return false;
}

void start_car_get(Show& show) {
    // Up to four cars get a size from the database; without a session the sizes stay at their
    // defaults and the roulette still starts.
    std::array<CarGetRoulette::Size, 4> sizes{};
    if (const ZvModeSession* session = menu_state().session.get()) {
        for (std::size_t i = 0; i < sizes.size() && i < show.cars.size(); ++i) {
            sizes[i] = roulette_size(*session->mode.data, show.cars[i]);
        }
    }
    show.roulette.start(static_cast<int>(show.cars.size()), show.chosen, sizes, shared_random());
    show.roulette_stop_frame = -1;
}

bool counter_done(const Show& show) {
    return show.count_up.phase == kCountUpDone;
}

bool trophy_ok() {
    const MenuState& menus = menu_state();
    // Waits 15 frames after the count-up ends, but not before frame 345: a count done at 200 opens
    // at 345, one done at 400 at 415.
    return menus.show && menus.show->count_done_frame >= 0 &&
           menus.show_frame >= std::max(menus.show->count_done_frame, 330) + 15;
}

bool car_get_holding() {
    const MenuState& menus = menu_state();
    return menus.show && menus.show->page == menu::page::kCarGet && !menus.show->roulette.done;
}

bool car_get_ok() {
    return !car_get_holding();
}

float remain_alpha(const Show& show, int frame, int start) {
    // Fades in over 60 frames from start, then out from 61 frames after the count ends. With the
    // count done at 100, the fade-out factor is 1 at frame 161, 0.5 at 191 and 0 at 221; the
    // smaller of both fades applies.
    const float in = std::clamp(static_cast<float>(frame - start) / 60.0f, 0.0f, 1.0f);
    if (show.count_done_frame < 0) {
        return in;
    }
    const float out = std::clamp(
        1.0f - static_cast<float>(frame - show.count_done_frame - 61) / 60.0f, 0.0f, 1.0f);
    return std::min(in, out);
}

}  // namespace trov::game::zv_menu

namespace trov::game {

bool queue_race_prize(const std::string& event, int place) {
    zv_menu::MenuState& menus = zv_menu::menu_state();
    if (place < 0 || place >= zv_menu::kPaidPlaces || !menus.session) {
        return false;
    }
    const ZvMode& mode = menus.session->mode;
    const std::optional<EventRules> rules = mode.entry.rules(event);
    if (!rules) {
        return false;
    }
    std::optional<zv_menu::Show> show =
        zv_menu::race_prize_show(mode, event, place, race_prize(*rules, place));
    if (!show) {
        return false;
    }
    // This call only queues the show and adds no credits, so the credited mark set by
    // race_prize_show is cleared.
    show->credited = false;
    menus.shows.push_back(std::move(*show));
    return true;
}

std::string presentation_model(const std::string& page, int* count, float* progress) {
    const zv_menu::MenuState& menus = zv_menu::menu_state();
    if (count) {
        *count = menus.show_count;
    }
    if (progress) {
        *progress = 0;
    }
    if (!menus.show || menus.show->page != page || menus.show->model.empty()) {
        return {};
    }
    // First and last frame of the model's entrance. On the trophy page, frame 225 lies halfway
    // between 180 and 270 and gives a progress of 0.5. Before the first frame no model is named,
    // and after the last the progress stays at 1.
    int start = 120;
    int end = 180;
    if (page == menu::page::kTrophyGet) {
        start = 180;
        end = 270;
    } else if (zv_menu::is_mini_prize(page)) {
        start = 0;
        end = 30;
    }
    if (menus.show_frame < start) {
        return {};
    }
    if (progress) {
        *progress = std::min(
            static_cast<float>(menus.show_frame - start) / static_cast<float>(end - start), 1.0f);
    }
    return menus.show->model;
}

}  // namespace trov::game
