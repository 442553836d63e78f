/*
 * Shows the home menu and the developer options as one scrolling grid, which differ in their
 * items, title bar and badge. Events and updates work on the rectangles of the last layout:
 * `on_event` moves the selection, scrolls, or notes a tap, and `update` opens what was tapped or
 * chosen by pad. `render` then lays the grid out afresh, bringing `scroll_` back into range,
 * before it draws. An open quit question comes first in all of these, and a focused update badge
 * takes the pad from the grid.
 */
#include <SDL3/SDL_events.h>

#include <algorithm>
#include <utility>

#include "app/app.h"
#include "app/hub/quit_question.h"
#include "app/hub/screens.h"
#include "app/hub/title_bar.h"
#include "app/screen_registry.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/input/xr_list.h"
#include "app/ui/question.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "core/maths/numeric.h"
#include "core/sdl/render_scopes.h"
#include "disc/disc.h"
#include "disc/vfs.h"

namespace trov {
namespace {

constexpr const char* kDiscLibraryTab = "7";
constexpr float kColumnWidth = 196;

// `title` and `description` are not owned: they point at the registry's entries or at literals,
// which must outlive the item.
struct Item {
    enum class Kind { screen, disc_library, developer_hub, back, quit };

    const char* title;
    const char* description;
    Kind kind;
    // Set for `Kind::screen` alone, where `open` uses it without a check.
    const ScreenEntry* entry = nullptr;
    UiRect rect;  ///< as last laid out, also when scrolled out of view
};

// The last item must stay "Back" or "Quit", because Triangle opens `items_.back()`. One of them is
// added in either case, so the list is never empty and its count can be wrapped around.
std::vector<Item> hub_items(bool developer) {
    std::vector<Item> items;
    for (const ScreenEntry* entry : listed_screens(!developer)) {
        items.push_back({entry->title, entry->description, Item::Kind::screen, entry});
    }
    if (developer) {
        items.push_back({"Back", "Return to the main menu.", Item::Kind::back});
        return items;
    }
    // Opening this item pushes the settings screen, so it is listed only where that one is
    // registered.
    if (find_screen("settings")) {
        items.push_back({"Discs...", "Your disc library: switch to another disc, or add one.",
                         Item::Kind::disc_library});
    }
    items.push_back({"Developer options",
                     "Viewers, test screens and other tools for working on Trovale.",
                     Item::Kind::developer_hub});
    items.push_back({"Quit", "Leave Trovale.", Item::Kind::quit});
    return items;
}

// Grey would mark an entry that cannot be opened, and every entry here opens.
Color label_color(const Item& item) {
    // Items without a registry entry take the plain colour. The `string_view` makes this compare
    // the characters, not the addresses.
    return item.entry && item.entry->id == std::string_view("boot") ? colors::kGood : colors::kText;
}

/// Returns the first y below the line.
float draw_disc_line(Ui& ui, const DiscInfo& info, float y) {
    const float height = ui.touch ? 22 : 18;
    // Centres text 8 high: a line of 18 puts it 5 below `y`.
    const float text_y = std::floor((height - 8) / 2 + y);
    const std::string identity = info.serial + "  v" + info.version + "  " + info.video_mode;
    const float identity_x = ui.safe.x + ui.safe.w - 12 - Ui::text_width(identity);
    // The title starts 60 in and must end 12 before the identity. In a safe area from 0 to 640
    // with an identity 100 wide, `identity_x` is 528 and `room` is 456, so the title ends by 516.
    const float room = identity_x - ui.safe.x - 72;

    // The band spans the whole width, while its text keeps to the safe area.
    ui.fill(0, y, ui.width, height, colors::kPane);
    ui.text(ui.safe.x + 12, text_y, "Disc", colors::kDim);
    ui.text(identity_x, text_y, identity, colors::kDim);
    if (!info.warning.empty()) {
        ui.text(ui.safe.x + 60, text_y, Ui::elide(info.warning, room), colors::kBad);
    } else {
        ui.text(ui.safe.x + 60, text_y, Ui::elide(info.title, room),
                info.verified || info.reported_working ? colors::kGood : colors::kAccent);
    }
    return y + height;
}

/// A scrolling grid of the registered screens: the home menu, or the developer options.
class HubScreen : public Screen {
public:
    explicit HubScreen(bool developer) : developer_(developer), items_(hub_items(developer)) {}

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;

    TouchLayout touch_layout() const override { return TouchLayout::none; }
    bool adaptive_ui() const override { return true; }
    // The frame loop passes this on as `at_rest` to the updates and the presence status.
    bool update_prompts() const override { return !developer_; }
    bool clickable(float x, float y) const override {
        if (quit_question_.is_open()) {
            return quit_question_.clickable(x, y);
        }
        return item_at(x, y) >= 0 || badge_.rect.contains(x, y);
    }

private:
    int count() const { return static_cast<int>(items_.size()); }
    // Rounds up to whole rows: 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
    float content_height() const { return row_height_ * ((count() + columns_ - 1) / columns_); }
    int item_at(float x, float y) const;
    void select(int index);
    bool update_badge(App& app);
    void move_selection(const MenuInput& input);
    void open(App& app, const Item& item);
    void follow_gesture(App& app, Gesture::Result result);
    void lay_out(const Ui& ui, float top);
    void draw_items(Ui& ui) const;
    void draw_item(Ui& ui, int index) const;
    void draw_details(const App& app, Ui& ui) const;

    bool developer_;
    std::vector<Item> items_;
    UpdateBadge badge_;
    UiRect list_;
    // At least 1 at all times, since rows and columns are found by dividing by it.
    int columns_ = 2;
    float row_height_ = 20;
    // How far the grid is moved up. Wheel and drag may push it out of range until the next
    // `lay_out` clamps it.
    float scroll_ = 0;
    float drag_scroll_ = 0;  ///< `scroll_` when the current press began
    // Set when the pad moves the selection and cleared by wheel or drag; while it holds, `lay_out`
    // keeps the selected row in view.
    bool follow_selection_ = true;
    int selected_ = 0;
    // The item under the current press, or -1.
    int pressed_item_ = -1;
    bool activate_ = false;  ///< a tap asked to open the selected item
    Gesture gesture_;
    Question quit_question_;
};

// Rows scrolled out of view keep their rectangles, so the point must also lie in `list_`. The gaps
// between items give -1.
int HubScreen::item_at(float x, float y) const {
    for (int i = 0; i < count() && list_.contains(x, y); ++i) {
        if (items_[i].rect.contains(x, y)) {
            return i;
        }
    }
    return -1;
}

// Takes the focus from the badge but leaves `follow_selection_` alone, so hovering after a wheel
// turn does not pull the list back.
void HubScreen::select(int index) {
    selected_ = index;
    badge_.focused = false;
}

void HubScreen::update(App& app, double) {
    if (quit_question_.is_open()) {
        quit_question_.update(app.menu_input);
        return;
    }
    if (update_badge(app)) {
        return;
    }
    move_selection(app.menu_input);
    if (app.menu_input.was_pressed(PadButton::Triangle)) {
        // The last item is opened whatever is selected.
        open(app, items_.back());  // "Back" or "Quit"
    } else if (std::exchange(activate_, false) || app.menu_input.was_pressed(PadButton::Cross)) {
        open(app, items_[selected_]);
    }
}

/// True when the badge took this frame's input.
bool HubScreen::update_badge(App& app) {
    const MenuInput& input = app.menu_input;
    if (developer_ || updates().badge_text().empty()) {
        badge_.focused = false;
        return false;
    }
    if (!badge_.focused) {
        // Up from the top row goes to the badge instead of wrapping to the bottom. Returning true
        // in that same frame keeps `move_selection` from acting on the press as well.
        badge_.focused = input.vertical() < 0 && selected_ < columns_;
        return badge_.focused;
    }
    // The selection was kept while the badge had the focus, so Down returns to the same item.
    if (input.vertical() > 0) {
        badge_.focused = false;
    } else if (input.was_pressed(PadButton::Cross)) {
        updates().open_dialog();
    } else if (input.was_pressed(PadButton::Triangle)) {
        ask_to_quit(quit_question_, app);
    }
    return true;
}

// Up and Down wrap within the column, Left and Right through the whole list. With 7 items in 3
// columns, column 1 has (7 - 1 - 1) / 3 + 1 = 2 rows, so Down from item 4 leads to item 1, while
// Right from item 6 leads to item 0.
void HubScreen::move_selection(const MenuInput& input) {
    const int column = selected_ % columns_;
    const int rows_in_column = (count() - 1 - column) / columns_ + 1;
    const int row = wrap_index(selected_ / columns_ + input.vertical(), rows_in_column);
    selected_ = wrap_index(row * columns_ + column + input.horizontal(), count());
    follow_selection_ |= input.vertical() != 0 || input.horizontal() != 0;
}

void HubScreen::open(App& app, const Item& item) {
    switch (item.kind) {
    case Item::Kind::screen:
        app.push(item.entry->factory());
        break;
    case Item::Kind::disc_library:
        app.push_screen("settings", kDiscLibraryTab);
        break;
    case Item::Kind::developer_hub:
        app.push(make_developer_screen());
        break;
    case Item::Kind::back:
        app.pop();
        break;
    case Item::Kind::quit:
        ask_to_quit(quit_question_, app);
        break;
    }
}

void HubScreen::on_event(App& app, const SDL_Event& event) {
    if (quit_question_.is_open()) {
        quit_question_.on_event(event);
        return;
    }
    if (event.type == SDL_EVENT_MOUSE_WHEEL) {
        // One wheel step moves the grid by one row.
        scroll_ -= wheel_steps(event) * row_height_;
        follow_selection_ = false;
    }
    if (float x, y; xr_hover(event, x, y)) {
        if (const int item = item_at(x, y); item >= 0) {
            select(item);
        }
        // Only ever adds focus; moving off the badge keeps it until `select` or `update_badge`
        // takes it away.
        badge_.focused |= badge_.rect.contains(x, y);
    }
    follow_gesture(app, gesture_.feed(event));
}

void HubScreen::follow_gesture(App&, Gesture::Result result) {
    using Result = Gesture::Result;
    if (result == Result::none) {
        return;
    }
    const int item = item_at(gesture_.x, gesture_.y);
    if (result == Result::press) {
        // Kept for the tap, which must end on the item where the press began.
        pressed_item_ = item;
        badge_.press(gesture_.x, gesture_.y);
        drag_scroll_ = scroll_;
        return;
    }
    if (result == Result::tap) {
        if (item >= 0 && item == pressed_item_) {
            select(item);
            activate_ = true;
        }
        badge_.tap(gesture_.x, gesture_.y, updates());
    } else if (gesture_.dragging && list_.contains(gesture_.start_x, gesture_.start_y)) {
        // Measured from the start of the press, so small moves do not add up errors. Pressed at
        // 200 with a scroll of 50 and dragged to 170, the scroll is 80.
        scroll_ = drag_scroll_ - (gesture_.y - gesture_.start_y);
        follow_selection_ = false;
    }
    // Reached by a drag as well as a tap, so a press that has turned into a drag can no longer
    // open an item.
    pressed_item_ = -1;
    badge_.pressed = false;
}

// Each part returns the y below it, which places the next. `lay_out` must precede the drawing,
// which reads its rectangles, and the question comes last to lie on top.
void HubScreen::render(App& app, Ui& ui) {
    const float below_title = developer_ ? title_bar(ui, "Developer options", updates(), nullptr)
                                         : title_bar(ui, "", updates(), &badge_);
    const float below_disc = draw_disc_line(ui, app.disc->info(), below_title);
    lay_out(ui, settings_warning_line(ui, app.config_file.warning(), below_disc) + 6);

    draw_items(ui);
    ui.scrollbar({list_.x, list_.y, list_.w + 6, list_.h}, content_height(), scroll_);

    draw_details(app, ui);
    if (!ui.touch) {
        ui.footer(std::string("{Arrows}: select    {Cross}: open    {Triangle}: ") +
                  (developer_ ? "back" : "quit"));
    }
    if (quit_question_.is_open()) {
        quit_question_.draw(ui);
    }
}

void HubScreen::lay_out(const Ui& ui, float top) {
    const float bottom = ui.safe.y + ui.safe.h - (ui.touch ? 30 : 42) - 4;
    list_ = {ui.safe.x + 8, top, ui.safe.w - 16, bottom - top};
    // A list 624 wide gives 3 columns; one narrower than 196 still gives 1.
    columns_ = std::max(1, saturate_cast(list_.w / kColumnWidth));
    row_height_ = ui.touch ? 34 : 20;

    if (follow_selection_) {
        const float row_top = row_height_ * (selected_ / columns_);
        // Scrolls no further than needed. With rows of 20, a list 100 high and no scroll,
        // selecting row 6 (top at 120) gives 120 + 20 - 100 = 40, which makes it the last row in
        // view.
        scroll_ = std::max(std::min(scroll_, row_top), row_top + row_height_ - list_.h);
    }
    // The inner `max` keeps the upper bound from falling below zero when everything fits, as
    // `clamp` needs ordered bounds.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(content_height() - list_.h, 0.0f));

    const float pitch = std::floor((list_.w - 6) / columns_);
    for (int i = 0; i < count(); ++i) {
        items_[i].rect = {list_.x + (i % columns_) * pitch,
                          list_.y + (i / columns_) * row_height_ - scroll_, pitch - 6,
                          row_height_ - 4};
    }
}

void HubScreen::draw_items(Ui& ui) const {
    const SDL_Rect view{saturate_cast(list_.x), saturate_cast(list_.y),
                        saturate_cast(std::ceil(list_.w)), saturate_cast(list_.h)};
    // Cuts off rows that are only partly in view, for as long as this scope lasts.
    const sdl::ClipScope clip(ui.renderer, view);
    for (int i = 0; i < count(); ++i) {
        draw_item(ui, i);
    }
}

void HubScreen::draw_item(Ui& ui, int index) const {
    const Item& item = items_[index];
    const auto [x, y, w, h] = item.rect;
    if (y + h <= list_.y || y >= list_.y + list_.h) {
        return;
    }
    // With the badge focused no item looks selected, though `selected_` keeps its place.
    const bool selected = index == selected_ && !badge_.focused;
    const Color idle = selected ? colors::kHover : colors::kIdle;
    ui.fill_round(x, y, w, h, ui.touch ? 5 : 3, index == pressed_item_ ? colors::kPressed : idle);
    if (selected) {
        ui.fill_round(x, y + 3, 3, h - 6, 1.5f, colors::kAccent);
    }
    ui.text(x + 12, std::floor(y + (h - 8) / 2), Ui::clip(item.title, w - 18),
            selected ? colors::kAccent : label_color(item));
}

void HubScreen::draw_details(const App& app, Ui& ui) const {
    // Matches the gap of 4 that `lay_out` leaves under the list.
    const float top = list_.y + list_.h + 4;
    const float x = ui.safe.x + 12;
    const float room = ui.safe.w - 24;
    ui.fill(0, top, ui.width, ui.height - top, colors::kStatusBar);
    ui.fill(0, top, ui.width, 1, colors::kOutline);

    const char* description = badge_.focused
                                  ? "Opens the update dialog: download the new version, or later."
                                  : items_[selected_].description;
    ui.text(x, top + 5, Ui::clip(description, room));

    const auto active = std::ranges::count_if(app.vfs->mods(), &ModInfo::active);
    const std::string mods = "Mods loaded: " + std::to_string(active);
    const std::string longer = mods + "    Tools for developers; not part of the game";
    // The longer text is used only in the developer options, and only if it fits whole.
    ui.text(x, top + 16, developer_ && Ui::text_width(longer) <= room ? longer : mods,
            colors::kDim);
}

}  // namespace

std::unique_ptr<Screen> make_hub_screen() {
    return std::make_unique<HubScreen>(false);
}

std::unique_ptr<Screen> make_developer_screen() {
    return std::make_unique<HubScreen>(true);
}

}  // namespace trov
