#include <SDL3/SDL_events.h>

#include <algorithm>
#include <span>

#include "app/app.h"
#include "app/hub/quit_question.h"
#include "app/hub/screens.h"
#include "app/hub/title_bar.h"
#include "app/platform/disc_paths.h"
#include "app/screen_registry.h"
#include "app/ui/input/gesture.h"
#include "app/ui/input/xr_list.h"
#include "app/ui/question.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "core/files/host_files.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::size_t kMostDiscsListed = 4;
constexpr float kLinePitch = 11;

struct Item {
    enum class Kind { recent_disc, open_disc, settings, quit };

    Kind kind;
    std::string label;  ///< the path, for a recent disc
};

/// A column of the page, filled from the top.
struct Column {
    float x;
    float y;
    float w;
};

/// One more than is listed, since the disc that just failed is left out.
std::vector<std::string> first_existing(const std::vector<std::string>& paths) {
    std::vector<std::string> existing;
    for (const std::string& path : paths) {
        if (existing.size() <= kMostDiscsListed &&
            (platform::is_url(path) || host_path_exists(path))) {
            existing.push_back(path);
        }
    }
    return existing;
}

void draw_paragraph(Ui& ui, Column& column, std::string_view text, Color color) {
    for (const std::string& line : Ui::wrap(text, column.w)) {
        ui.text(column.x, column.y, line, color);
        column.y += kLinePitch;
    }
}

void draw_welcome(Ui& ui, Column& column) {
    ui.text_big(column.x, column.y, "Welcome", 2);
    column.y += 24;
    draw_paragraph(ui, column,
                   "An open reimplementation of the Duvaro 3 engine. No game data is included.",
                   colors::kText);
    column.y += 4;
    draw_paragraph(
        ui, column,
        "To play, open a disc image (.iso or .chd) made from your own copy of Duvaro 3 Kelvo.",
        colors::kDim);
    column.y += 10;
}

/// The error in two lines at most, without repeating the path shown above it.
std::vector<std::string> error_lines(std::string error, const std::string& path, float width) {
    if (const std::size_t at = error.find(path); !path.empty() && at != error.npos) {
        error.replace(at, path.size(), "(the file above)");
    }
    const std::vector<std::string> lines = Ui::wrap(error, width);
    if (lines.size() <= 2) {
        return lines;
    }
    return {lines[0], Ui::clip(join(std::span(lines).subspan(1), " "), width)};
}

void draw_error(Ui& ui, Column& column, const std::string& error, const std::string& path) {
    const float room = column.w - 16;
    std::vector<std::pair<std::string, Color>> lines;
    if (path.empty()) {
        lines.emplace_back("Could not use that file:", colors::kBad);
    } else {
        lines.emplace_back("Could not open the disc image:", colors::kBad);
        lines.emplace_back(Ui::elide(path, room), colors::kText);
    }
    for (const std::string& line : error_lines(error, path, room)) {
        lines.emplace_back(line, colors::kDim);
    }

    const float height = lines.size() * kLinePitch + 10;
    ui.box({column.x, column.y, column.w, height}, 5, {60, 26, 26}, colors::kBad);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ui.text(column.x + 8, column.y + 6 + kLinePitch * i, lines[i].first, lines[i].second);
    }
    column.y += height + 10;
}

void draw_recent_disc(Ui& ui, const App& app, const std::string& path, UiRect rect, bool selected,
                      bool pressed) {
    const Color outline = selected ? colors::kAccent : colors::kOutline;
    const Color idle = selected ? colors::kHover : colors::kPanel;
    ui.box(rect, 5, pressed ? colors::kPressed : idle, outline);

    const auto record = app.discs.record(path);
    const std::string label = record ? platform::disc_record_label(*record) : "";
    const std::string name = platform::disc_file_name(path);
    const std::string folder = path.substr(0, path.rfind(name));
    const float right = rect.x + rect.w;
    const float middle = std::floor(rect.y + rect.h / 2);
    const float room = rect.w - 32;
    const float label_room = label.empty() ? 0 : Ui::text_width(label) + 10;
    ui.text_right(right - 20, middle - 10, label, colors::kDim);
    ui.text(rect.x + 10, middle - 10, Ui::elide(name, room - label_room),
            selected ? colors::kAccent : colors::kText);
    ui.text(rect.x + 10, middle + 2, Ui::elide(folder.empty() ? "(picked file)" : folder, room),
            colors::kDim);
    ui.text_right(right - 8, middle - 4, ">", outline);
}

/// Welcomes the player and asks for a disc image.
class SetupScreen : public Screen {
public:
    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;

    TouchLayout touch_layout() const override { return TouchLayout::none; }
    bool adaptive_ui() const override { return true; }
    bool update_prompts() const override { return true; }
    bool clickable(float x, float y) const override {
        if (quit_question_.is_open()) {
            return quit_question_.clickable(x, y);
        }
        return item_at(x, y) >= 0 || badge_.rect.contains(x, y);
    }

private:
    int count() const { return static_cast<int>(items_.size()); }
    int item_at(float x, float y) const;
    void rebuild(const App& app);
    void activate(App& app);
    void place_buttons(Ui& ui, Column& column);
    void place_library(Ui& ui, Column column);
    void draw_items(const App& app, Ui& ui) const;

    UpdateBadge badge_;
    std::vector<Item> items_;
    std::vector<UiRect> item_rects_;  ///< as last drawn; empty for an item that was not
    std::vector<std::string> recent_;
    std::vector<std::string> existing_;  ///< looked up only when `recent_` changes
    int first_action_ = 0;               ///< the first item that is not a recent disc
    int selected_ = 0;
    int pressed_item_ = -1;
    Gesture gesture_;
    Question quit_question_;
};

int SetupScreen::item_at(float x, float y) const {
    for (int i = 0; i < std::min<int>(count(), item_rects_.size()); ++i) {
        if (item_rects_[i].contains(x, y)) {
            return i;
        }
    }
    return -1;
}

void SetupScreen::rebuild(const App& app) {
    if (std::vector<std::string> recent = app.discs.recent(); recent != recent_) {
        recent_ = std::move(recent);
        existing_ = first_existing(recent_);
    }
    items_.clear();
    for (const std::string& path : existing_) {
        if (items_.size() < kMostDiscsListed &&
            !platform::same_disc_path(path, app.disc_error_path)) {
            items_.push_back({Item::Kind::recent_disc, path});
        }
    }
    first_action_ = count();
    items_.push_back({Item::Kind::open_disc, "Open disc image"});
    if (find_screen("settings")) {
        items_.push_back({Item::Kind::settings, "Settings"});
    }
    items_.push_back({Item::Kind::quit, "Quit"});
    selected_ = std::min(selected_, count() - 1);
}

void SetupScreen::update(App& app, double) {
    rebuild(app);
    if (quit_question_.is_open()) {
        quit_question_.update(app.menu_input);
        return;
    }
    const MenuInput& input = app.menu_input;
    selected_ = wrap_index(selected_ + input.vertical(), count());
    if (input.horizontal() < 0 && selected_ >= first_action_ && first_action_ > 0) {
        selected_ = 0;
    } else if (input.horizontal() > 0 && selected_ < first_action_) {
        selected_ = first_action_;
    }
    if (input.was_pressed(PadButton::Cross) || input.was_pressed(PadButton::Start)) {
        activate(app);
    } else if (input.was_pressed(PadButton::Triangle)) {
        ask_to_quit(quit_question_, app);
    }
}

void SetupScreen::activate(App& app) {
    switch (const Item& item = items_[selected_]; item.kind) {
    case Item::Kind::recent_disc:
        app.pending_disc.set(item.label);
        break;
    case Item::Kind::open_disc:
        app.pending_disc.show_open_dialog();
        break;
    case Item::Kind::settings:
        app.push_screen("settings");
        break;
    case Item::Kind::quit:
        ask_to_quit(quit_question_, app);
        break;
    }
}

void SetupScreen::on_event(App& app, const SDL_Event& event) {
    if (event.type == SDL_EVENT_DID_ENTER_FOREGROUND) {
        recent_.clear();
        existing_.clear();
    }
    if (quit_question_.is_open()) {
        quit_question_.on_event(event);
        return;
    }
    if (float x, y; xr_hover(event, x, y) && item_at(x, y) >= 0) {
        selected_ = item_at(x, y);
    }
    const Gesture::Result result = gesture_.feed(event);
    const int item = item_at(gesture_.x, gesture_.y);
    if (result == Gesture::Result::press) {
        pressed_item_ = item;
        badge_.press(gesture_.x, gesture_.y);
        return;
    }
    if (result == Gesture::Result::tap) {
        badge_.tap(gesture_.x, gesture_.y, updates());
        if (item >= 0 && item == pressed_item_) {
            selected_ = item;
            activate(app);
        }
    }
    if (result != Gesture::Result::none) {
        pressed_item_ = -1;
        badge_.pressed = false;
    }
}

void SetupScreen::render(App& app, Ui& ui) {
    rebuild(app);
    item_rects_.assign(items_.size(), {});
    const float below_title = title_bar(ui, "", updates(), &badge_);
    const float top =
        settings_warning_line(ui, app.config_file.warning(), below_title) + (ui.touch ? 14 : 16);
    const float edge = ui.touch ? 16 : 14;
    const bool two_columns = ui.safe.w >= 460;
    const float split = std::floor(ui.safe.w * 0.47f);

    Column column{ui.safe.x + edge, top, two_columns ? split - edge : ui.safe.w - 2 * edge};
    draw_welcome(ui, column);
    place_buttons(ui, column);
    if (two_columns) {
        column = {column.x + split, top, ui.safe.w - 2 * edge - split};
    }
    if (!app.disc_error.empty() || !app.disc_error_path.empty()) {
        draw_error(ui, column, app.disc_error, app.disc_error_path);
    }
    place_library(ui, column);
    draw_items(app, ui);
    if (!ui.touch) {
        ui.footer("{Up/Down}: select    {Cross}: choose    {Triangle}: quit");
    }
    if (quit_question_.is_open()) {
        quit_question_.draw(ui);
    }
}

void SetupScreen::place_buttons(Ui& ui, Column& column) {
    const float big = ui.touch ? 40 : 28;
    const float small = ui.touch ? 32 : 22;
    item_rects_[first_action_] = {column.x, column.y, column.w, big};

    const int others = count() - first_action_ - 1;
    const float width = std::floor((column.w - 8 * (others - 1)) / others);
    for (int i = 0; i < others; ++i) {
        item_rects_[first_action_ + 1 + i] = {column.x + i * (width + 8), column.y + big + 8, width,
                                              small};
    }
    if (!ui.touch) {
        ui.text(column.x, column.y + 68, "or drop the .iso or .chd onto this window", colors::kDim);
    }
    column.y += big + small + 24;
}

void SetupScreen::place_library(Ui& ui, Column column) {
    const float pitch = ui.touch ? 40 : 34;
    const float bottom = ui.safe.y + ui.safe.h - (ui.touch ? 6 : 20);
    ui.text(column.x, column.y, "Disc library", colors::kAccent);
    column.y += 14;
    if (first_action_ == 0) {
        ui.frame_round(column.x, column.y, column.w, pitch, 5, 1, colors::kSubdued);
        ui.text_center_in(column.x, column.w, std::floor(column.y + (pitch - 8) / 2), "None yet",
                          colors::kDim);
    }
    for (int i = 0; i < first_action_ && column.y + pitch - 4 <= bottom; ++i) {
        item_rects_[i] = {column.x, column.y, column.w, pitch - 4};
        column.y += pitch;
    }
}

void SetupScreen::draw_items(const App& app, Ui& ui) const {
    for (int i = 0; i < count(); ++i) {
        const Item& item = items_[i];
        if (item_rects_[i].w <= 0) {
            continue;
        }
        if (item.kind == Item::Kind::recent_disc) {
            draw_recent_disc(ui, app, item.label, item_rects_[i], i == selected_,
                             i == pressed_item_);
        } else {
            ui.button(item_rects_[i], item.label, i == selected_, i == pressed_item_,
                      item.kind == Item::Kind::open_disc);
        }
    }
}

}  // namespace

std::unique_ptr<Screen> make_setup_screen() {
    return std::make_unique<SetupScreen>();
}

}  // namespace trov
