/*
 * Runs the car database screen: a car list, a panel on the selected car and the export buttons,
 * over data read once from the disc. update loads on its first call, then works through the queued
 * pointer actions and, if none of them closed the screen, the pad. render redraws the screen and
 * rebuilds hits_ as it goes, so pointer actions are matched against the layout last drawn. List,
 * panel and exports keep their own state; the screen ties them together and resets the panel's
 * scroll and the status line when the selection or the order changes.
 */
#include "screens/database/database_screen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/titles/event_titles.h"
#include "menu/flow/menu_set.h"
#include "screens/database/car_exports.h"
#include "screens/database/car_list.h"
#include "screens/database/spec_panel.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/picker_art.h"
#include "text/disc_jis_table.h"
#include "text/latin_font.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

constexpr Color kHeader = colors::kPanel;
constexpr float kDetailStep = 36;
constexpr float kWheelRows = 3;
constexpr const char* kListHint =
    "{Up/Down}: car  {L1}/{R1}: 10 cars  {Left/Right}: tab  {Cross}: scroll the details  "
    "{Square}: order  {Triangle}: back";
constexpr const char* kDetailHint =
    "{Up/Down}: scroll  {Left/Right}: tab  {Triangle}: back to the list";

/// The career series in league order: the league's rank, then the menus' order.
int league_rank(const std::string& league) {
    static const std::map<std::string, int, std::less<>> kRanks = {
        {"beginner", 0}, {"amateur", 1}, {"pro", 2}, {"dirt", 3}, {"end", 4}, {"custom", 5},
    };
    const auto found = kRanks.find(league);
    // A league that is not in the table goes after "custom".
    return found != kRanks.end() ? found->second : 6;
}

/// The car database tool screen: the list of every car on the left, the selected car's panel on
/// the right.
class DatabaseScreen : public Screen {
public:
    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App&, const SDL_Event& event) override { pointer_.event(event); }
    bool clickable(float x, float y) const override { return hits_.at(x, y) != nullptr; }

private:
    void load(App& app);
    // Guards the uses of list_.car(), *mode_ and *data_; data_ is set before mode_, so a mode
    // implies data.
    bool usable() const { return mode_ && !list_.empty(); }
    ListMetrics metrics() const { return ListMetrics::of(phone_); }
    /// A new car or order: the panel starts at its top and the status line goes.
    void selection_changed();
    void choose(int index);
    void next_order();

    /// False when an action closed the screen.
    bool pointer_actions(App& app);
    void pointer_wheel(const PointerInput::Action& action, const HitList::Hit* hit);
    void pointer_drag(const PointerInput::Action& action, const HitList::Hit* hit);
    void pointer_tap(App& app, const HitList::Hit& hit);
    void pad_input(App& app);
    void detail_input(const MenuInput& input);
    void list_input(App& app, const MenuInput& input);

    /// Export 6, export all 7, the stock wheels 8.
    void act(App& app, int id);
    const CarExports::StockWheels& selected_wheels(App& app);

    void render_header(Ui& ui);
    void render_list(Ui& ui);
    void render_export_buttons(App& app, Ui& ui);
    PanelSources panel_sources(App& app);

    std::shared_ptr<const game::ZvData> data_;
    std::unique_ptr<game::ZvMode> mode_;
    text::JisTable jis_;
    std::string error_;
    bool loaded_ = false;
    // Sends the pad to the panel instead of the list.
    bool detail_focus_ = false;
    bool phone_ = false;
    // Where the current drag began; a negative value means that no drag is under way.
    float drag_y0_ = -1;
    // The hit id that the drag started on, kept until it ends.
    int drag_target_ = 0;
    game::MenuTitles titles_;
    std::vector<const game::RaceSeries*> series_;
    CarList list_;
    SpecPanel panel_;
    CarExports exports_;
    PickerArt art_;
    CarTurntable turntable_;
    // Rebuilt by render, read by clickable and the pointer handling.
    HitList hits_;
    PointerInput pointer_;
};

void DatabaseScreen::load(App& app) {
    // Set before the steps that can fail, so a failed load is not repeated on the next update and
    // its error stays on screen.
    loaded_ = true;
    if (!app.vfs) {
        error_ = "No disc loaded";
        return;
    }
    const Vfs& vfs = *app.vfs;
    jis_ = text::read_jis_table(vfs);
    auto data = std::make_shared<game::ZvData>();
    // Returning here leaves mode_ null, which keeps usable() false.
    if (!data->load(menu::flow::vfs_reader(vfs))) {
        error_ = data->error;
        return;
    }
    data_ = data;
    mode_ = std::make_unique<game::ZvMode>(data_);
    titles_ = game::game_menu_titles(vfs, app.language());
    series_ = game::ordered_series(vfs, data_->catalog);
    // The sort is stable so that series of one league keep the order that ordered_series gave
    // them.
    std::ranges::stable_sort(
        series_, {}, [](const game::RaceSeries* series) { return league_rank(series->category); });
    list_.fill(*data_, *mode_, &jis_, metrics().visible_rows);
}

void DatabaseScreen::selection_changed() {
    panel_.reset_scroll();
    exports_.clear_status();
}

// A step that leaves the selection where it is, such as down on the last row, keeps the panel's
// scroll and the status line.
void DatabaseScreen::choose(int index) {
    if (list_.choose(index, true, metrics().visible_rows)) {
        selection_changed();
    }
}

void DatabaseScreen::next_order() {
    list_.next_order(metrics().visible_rows);
    selection_changed();
}

void DatabaseScreen::update(App& app, double /*dt*/) {
    if (!loaded_) {
        load(app);
    }
    phone_ = app.phone_window;
    if (pointer_actions(app)) {
        pad_input(app);
    }
}

bool DatabaseScreen::pointer_actions(App& app) {
    // Takes the queue and leaves it empty. If an action closes the screen, the ones after it are
    // dropped.
    const std::vector<PointerInput::Action> actions = std::exchange(pointer_.actions, {});
    for (const PointerInput::Action& action : actions) {
        // A drag is looked up where it began, so it stays with its target when the pointer leaves
        // that area.
        const bool drag = action.kind == Kind::drag || action.kind == Kind::drag_end;
        const HitList::Hit* hit =
            drag ? hits_.at(action.start_x, action.start_y) : hits_.at(action.x, action.y);
        if (action.kind == Kind::back) {
            // Back first leaves the details, as Triangle does on the pad, and closes the screen
            // when they have no focus.
            if (detail_focus_) {
                detail_focus_ = false;
                continue;
            }
            app.pop();
            return false;
        }
        if (action.kind == Kind::tap && hit && hit->id == back_hit) {
            app.pop();
            return false;
        }
        // Both ways back are handled above, so the error screen can be left; the rest needs a
        // loaded car.
        if (!usable()) {
            continue;
        }
        if (action.kind == Kind::scroll) {
            pointer_wheel(action, hit);
        } else if (drag) {
            pointer_drag(action, hit);
        } else if (action.kind == Kind::tap && hit) {
            pointer_tap(app, *hit);
        }
    }
    return true;
}

void DatabaseScreen::pointer_wheel(const PointerInput::Action& action, const HitList::Hit* hit) {
    if (hit && hit->id == panel_hit) {
        panel_.scroll_by(-kDetailStep * action.amount);
        return;
    }
    // Anywhere outside the panel the wheel moves the list by 3 rows per unit, rounded: 0.5 gives
    // 1.5, so 2 rows, and 0.1 gives none.
    list_.scroll_rows(static_cast<int>(std::lround(kWheelRows * action.amount)),
                      metrics().visible_rows);
}

void DatabaseScreen::pointer_drag(const PointerInput::Action& action, const HitList::Hit* hit) {
    if (!hit) {
        return;
    }
    // The first event of a drag fixes its start and target. List and panel are both told, though
    // at most one of them will move.
    if (drag_y0_ < 0) {
        drag_y0_ = action.start_y;
        drag_target_ = hit->id;
        list_.begin_drag();
        panel_.begin_drag();
    }
    // The distance from the start of the drag rather than from the last event, as CarList::drag_to
    // expects.
    const float dy = action.y - drag_y0_;
    if (drag_target_ == row_hit || drag_target_ == list_hit) {
        list_.drag_to(dy, metrics());
    } else if (drag_target_ == panel_hit) {
        panel_.drag_to(dy);
    }
    if (action.kind == Kind::drag_end) {
        drag_y0_ = -1;
    }
}

void DatabaseScreen::pointer_tap(App& app, const HitList::Hit& hit) {
    switch (hit.id) {
    case export_car_hit:
    case export_all_hit:
    case wheels_hit:
        act(app, hit.id);
        break;
    case row_hit:
        // The tapped row is on screen already, so the list need not scroll to it.
        if (list_.choose(hit.value, false, metrics().visible_rows)) {
            selection_changed();
        }
        detail_focus_ = false;
        break;
    case tab_hit:
        panel_.set_tab(hit.value);
        break;
    case order_hit:
        next_order();
        break;
    default:
        break;
    }
}

void DatabaseScreen::pad_input(App& app) {
    const MenuInput& input = app.menu_input;
    if (!usable()) {
        // Circle closes the screen here and leaves the details, but does nothing in the list.
        if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
            app.pop();
        }
        return;
    }
    if (detail_focus_) {
        detail_input(input);
    } else {
        list_input(app, input);
    }
}

void DatabaseScreen::detail_input(const MenuInput& input) {
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle) ||
        input.was_pressed(PadButton::Cross)) {
        detail_focus_ = false;
    }
    if (const int step = input.vertical(); step != 0) {
        panel_.scroll_by(kDetailStep * static_cast<float>(step));
    }
    // A shoulder button and a direction pressed together make one step, not two.
    if (input.was_pressed(PadButton::R1) || input.horizontal() > 0) {
        panel_.step_tab(1);
    }
    if (input.was_pressed(PadButton::L1) || input.horizontal() < 0) {
        panel_.step_tab(-1);
    }
}

void DatabaseScreen::list_input(App& app, const MenuInput& input) {
    if (input.was_pressed(PadButton::Triangle)) {
        app.pop();
        return;
    }
    if (input.was_pressed(PadButton::Cross)) {
        // The pad reaches the panel from the next update on; this one carries on with the list.
        detail_focus_ = true;
    }
    if (input.was_pressed(PadButton::Square)) {
        next_order();
    }
    if (input.was_pressed(PadButton::Start)) {
        act(app, export_car_hit);
    }
    if (input.was_pressed(PadButton::Select)) {
        act(app, wheels_hit);
    }
    if (input.was_pressed(PadButton::R2)) {
        act(app, export_all_hit);
    }
    int step = input.vertical();
    // The shoulder buttons replace the single step, and L1 wins over R1.
    if (input.was_pressed(PadButton::L1)) {
        step = -10;
    } else if (input.was_pressed(PadButton::R1)) {
        step = 10;
    }
    if (step != 0) {
        // Stops at the ends: in a list of 25 cars, R1 on row 20 gives 30, held to 24.
        choose(std::clamp(list_.selected() + step, 0, list_.count() - 1));
    }
    if (const int h = input.horizontal(); h != 0) {
        panel_.step_tab(h);
    }
}

const CarExports::StockWheels& DatabaseScreen::selected_wheels(App& app) {
    return exports_.stock_wheels(app, *data_, data_->cars[list_.car()]);
}

void DatabaseScreen::act(App& app, int id) {
    if (!usable()) {
        return;
    }
    const data::Car& car = data_->cars[list_.car()];
    // A mod car matches none of the branches for this id, so the request passes without a message.
    if (id == export_car_hit && !data_->mod_car(car.label)) {
        exports_.export_cars(app, *data_, {car.label});
    } else if (id == export_all_hit) {
        std::vector<std::string> labels;
        // Takes the listed cars in display order, leaving out mod cars, which export_cars would
        // count as failures.
        for (const std::size_t row : list_.rows()) {
            if (!data_->mod_car(data_->cars[row].label)) {
                labels.push_back(data_->cars[row].label);
            }
        }
        exports_.export_cars(app, *data_, labels);
    } else if (id == wheels_hit) {
        exports_.toggle_wheels(app, *data_, car, &jis_);
    }
}

void DatabaseScreen::render_export_buttons(App& app, Ui& ui) {
    const data::Car& car = data_->cars[list_.car()];
    const bool mod_car = data_->mod_car(car.label) != nullptr;
    for (const CarExports::Button& button :
         exports_.panel_buttons(ui.touch, phone_, mod_car, selected_wheels(app))) {
        ui.button(button.rect, button.label, hovering(pointer_, button.rect));
        hits_.add(button.rect, button.hit);
    }
}

void DatabaseScreen::render(App& app, Ui& ui) {
    hits_.clear();
    ui.clear();
    // Drawn before the check, so that the back button works on the error screen too.
    render_header(ui);
    if (!usable()) {
        const std::string message = error_.empty() ? "This disc has no cars." : error_;
        ui.text_center(150, message, colors::kBad);
        ui.footer("{Triangle}: back");
        return;
    }
    render_list(ui);
    PanelSources sources = panel_sources(app);
    const data::Car& car = data_->cars[list_.car()];
    const auto [wheels, on_sale] =
        exports_.wheels_text(selected_wheels(app), exports_.wheel_maker(car, &jis_));
    // panel_sources fills in what the screen itself holds; the two wheel fields are added here
    // because they come from the selected car's export facts.
    sources.stock_wheels = wheels;
    sources.wheels_on_sale = on_sale;
    panel_.render(ui, sources, {car, list_.name(list_.car()), list_.maker(list_.car())});
    render_export_buttons(app, ui);
    ui.footer(detail_focus_ ? kDetailHint : kListHint);
}

PanelSources DatabaseScreen::panel_sources(App& app) {
    return {
        .app = app,
        .mode = *mode_,
        .database = *data_,
        .titles = titles_,
        .series = series_,
        .art = art_,
        .turntable = turntable_,
        .hits = hits_,
        .detail_focus = detail_focus_,
        .phone = phone_,
    };
}

void DatabaseScreen::render_header(Ui& ui) {
    ui.fill(0, 0, ui.width, 20, kHeader);
    const float pad = ui.touch ? 20 : 16;
    const float back_w =
        std::max(ui.touch ? 72.0f : 64.0f, std::ceil(Ui::text_width("< Back")) + pad);
    const UiRect back{ui.safe.x + 4, 2, back_w, 16};
    ui.button(back, "< Back", hovering(pointer_, back));
    hits_.add(back, back_hit);
    const std::string title = "CAR DATABASE";
    const float title_x = back.right() + 10;
    ui.text(title_x, 6, title, colors::kAccent);
    const float right = ui.safe.x + ui.safe.w - 8;
    // What is left between the title and the right edge, after a gap of 16; if that is 16 or less,
    // the subtitle is left out.
    const float room = right - (title_x + Ui::text_width(title) + 16);
    if (room <= 16) {
        return;
    }
    // The last action's status takes the place of the car count, which appears only once the data
    // is loaded.
    std::string subtitle = exports_.status();
    if (subtitle.empty() && mode_) {
        subtitle = strprintf("%zu cars", list_.rows().size());
    }
    ui.text_right(right, 6, Ui::clip(subtitle, room), exports_.status_color());
}

void DatabaseScreen::render_list(Ui& ui) {
    const ListMetrics sizes = metrics();
    const std::string label = std::string("Order: ") + CarList::sort_name(list_.order());
    const float pad = ui.touch ? 20 : 16;
    const float w = std::max(std::ceil(Ui::text_width(label)) + pad, 96.0f);
    const UiRect order{6, 23, w, sizes.button_height};
    ui.button(order, label, hovering(pointer_, order));
    hits_.add(order, order_hit);
    // Placed from the right edge of the order button, whose width can change with the order's
    // name.
    const CarExports::Button all = exports_.export_all_button(ui.touch, phone_, order.right());
    ui.button(all.rect, all.label, hovering(pointer_, all.rect));
    hits_.add(all.rect, all.hit);
    list_.render(ui, hits_, sizes, detail_focus_);
}

}  // namespace

std::unique_ptr<Screen> make_database_screen() {
    // Nothing is read from the disc until the first update.
    return std::make_unique<DatabaseScreen>();
}

}  // namespace trov
