// The first screen while no disc is open: a welcome, the buttons that open a disc image or the
// settings, and the discs opened before. Its place on the page is worked out before anything is
// drawn, from the items that the screen lists, which follow the app's recent discs at each update.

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
/// The narrowest safe area that holds the welcome and the library side by side.
constexpr float kTwoColumnsFrom = 460;
/// The welcome column's share of a safe area in two columns.
constexpr float kWelcomeShare = 0.47f;
constexpr float kBelowTitle = 24;    ///< "Welcome" to its first paragraph
constexpr float kParagraphGap = 4;   ///< between the two paragraphs
constexpr float kBelowWelcome = 10;  ///< the paragraphs to the buttons
constexpr float kButtonGap = 8;      ///< between the buttons, down and across
constexpr float kDropHintGap = 10;   ///< the small buttons to the line on dropping a disc
constexpr float kBelowButtons = 16;  ///< the small buttons to what follows in one column
constexpr float kErrorTextTop = 6;   ///< the error box's top to its first line
constexpr float kErrorMargins = 10;  ///< what the error box adds to its lines' height
constexpr float kBelowError = 10;
constexpr float kLibraryHeading = 14;  ///< the library's heading to its first disc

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

/// The sizes that a finger needs and a mouse does not.
struct Sizes {
    float edge;          ///< the safe area's sides to the columns
    float below_chrome;  ///< the title bar to the page
    float big_button;
    float small_button;
    float library_pitch;
    float library_bottom;  ///< the room the library leaves under it
};

Sizes sizes_for(const Ui& ui) {
    if (ui.touch) {
        return {16, 14, 40, 32, 40, 6};
    }
    return {14, 16, 28, 22, 34, 20};
}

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

constexpr std::string_view kAbout =
    "An open reimplementation of the Duvaro 3 engine. No game data is included.";
constexpr std::string_view kHowToPlay =
    "To play, open a disc image (.iso or .chd) made from your own copy of Duvaro 3 Kelvo.";

float paragraph_height(std::string_view text, float width) {
    return static_cast<float>(Ui::wrap(text, width).size()) * kLinePitch;
}

float welcome_height(float width) {
    return kBelowTitle + paragraph_height(kAbout, width) + kParagraphGap +
           paragraph_height(kHowToPlay, width) + kBelowWelcome;
}

void draw_paragraph(Ui& ui, Column& column, std::string_view text, Color color) {
    for (const std::string& line : Ui::wrap(text, column.w)) {
        ui.text(column.x, column.y, line, color);
        column.y += kLinePitch;
    }
}

void draw_welcome(Ui& ui, Column column) {
    ui.text_big(column.x, column.y, "Welcome", 2);
    column.y += kBelowTitle;
    draw_paragraph(ui, column, kAbout, colors::kText);
    column.y += kParagraphGap;
    draw_paragraph(ui, column, kHowToPlay, colors::kDim);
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

using ColouredLines = std::vector<std::pair<std::string, Color>>;

/// What the error box says: what failed, the file, and why.
ColouredLines error_box_lines(const App& app, float width) {
    const float room = width - 16;
    ColouredLines lines;
    if (app.disc_error_path.empty()) {
        lines.emplace_back("Could not use that file:", colors::kBad);
    } else {
        lines.emplace_back("Could not open the disc image:", colors::kBad);
        lines.emplace_back(Ui::elide(app.disc_error_path, room), colors::kText);
    }
    for (const std::string& line : error_lines(app.disc_error, app.disc_error_path, room)) {
        lines.emplace_back(line, colors::kDim);
    }
    return lines;
}

float error_box_height(const ColouredLines& lines) {
    return static_cast<float>(lines.size()) * kLinePitch + kErrorMargins;
}

bool shows_error(const App& app) {
    return !app.disc_error.empty() || !app.disc_error_path.empty();
}

void draw_error(Ui& ui, const Column& column, const ColouredLines& lines) {
    ui.box({column.x, column.y, column.w, error_box_height(lines)}, 5, {60, 26, 26}, colors::kBad);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = column.y + kErrorTextTop + kLinePitch * static_cast<float>(i);
        ui.text(column.x + 8, y, lines[i].first, lines[i].second);
    }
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

/// Where the page's parts go: worked out by `SetupScreen::lay_out` before anything is drawn.
struct Placement {
    Column welcome{};
    float drop_hint_y = -1;     ///< of the line on dropping a disc; negative for none
    Column error{};             ///< its height is the box's; none while no disc failed
    Column library{};           ///< from its heading down
    std::vector<UiRect> items;  ///< empty for an item that does not fit
};

/// Welcomes the player and asks for a disc image.
class SetupScreen : public Screen {
public:
    explicit SetupScreen(const App& app) { rebuild(app); }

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
    void lay_out(const App& app, const Ui& ui, float top);
    void place_buttons(const Sizes& sizes, Column& column);
    void place_library(const Ui& ui, const Sizes& sizes, Column column);
    void draw_page(const App& app, Ui& ui) const;
    void draw_library_heading(Ui& ui, const Sizes& sizes) const;
    void draw_items(const App& app, Ui& ui) const;

    UpdateBadge badge_;
    std::vector<Item> items_;
    Placement placed_;  ///< as last drawn
    std::vector<std::string> recent_;
    std::vector<std::string> existing_;  ///< looked up only when `recent_` changes
    int first_action_ = 0;               ///< the first item that is not a recent disc
    int selected_ = 0;
    int pressed_item_ = -1;
    Gesture gesture_;
    Question quit_question_;
};

int SetupScreen::item_at(float x, float y) const {
    const int placed = std::min<int>(count(), static_cast<int>(placed_.items.size()));
    for (int i = 0; i < placed; ++i) {
        if (placed_.items[i].contains(x, y)) {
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
    const float below_title = title_bar(ui, "", updates(), &badge_);
    const float top = settings_warning_line(ui, app.config_file.warning(), below_title);
    lay_out(app, ui, top + sizes_for(ui).below_chrome);
    draw_page(app, ui);
    if (!ui.touch) {
        ui.footer("{Up/Down}: select    {Cross}: choose    {Triangle}: quit");
    }
    if (quit_question_.is_open()) {
        quit_question_.draw(ui);
    }
}

void SetupScreen::lay_out(const App& app, const Ui& ui, float top) {
    const Sizes sizes = sizes_for(ui);
    const bool two_columns = ui.safe.w >= kTwoColumnsFrom;
    const float split = std::floor(ui.safe.w * kWelcomeShare);
    const float left = ui.safe.x + sizes.edge;
    const float full = ui.safe.w - 2 * sizes.edge;
    placed_ = {};
    placed_.items.assign(items_.size(), {});
    placed_.welcome = {left, top, two_columns ? split - sizes.edge : full};

    Column column = placed_.welcome;
    column.y += welcome_height(column.w);
    place_buttons(sizes, column);
    if (two_columns) {
        column = {left + split, top, full - split};
    }
    if (shows_error(app)) {
        placed_.error = column;
        column.y += error_box_height(error_box_lines(app, column.w)) + kBelowError;
    }
    place_library(ui, sizes, column);
}

void SetupScreen::place_buttons(const Sizes& sizes, Column& column) {
    const float big = sizes.big_button;
    const float small = sizes.small_button;
    placed_.items[first_action_] = {column.x, column.y, column.w, big};

    const int others = count() - first_action_ - 1;
    const float width = std::floor((column.w - kButtonGap * (others - 1)) / others);
    const float row = column.y + big + kButtonGap;
    for (int i = 0; i < others; ++i) {
        const float x = column.x + static_cast<float>(i) * (width + kButtonGap);
        placed_.items[first_action_ + 1 + i] = {x, row, width, small};
    }
    placed_.drop_hint_y = row + small + kDropHintGap;
    column.y = row + small + kBelowButtons;
}

void SetupScreen::place_library(const Ui& ui, const Sizes& sizes, Column column) {
    placed_.library = column;
    const float pitch = sizes.library_pitch;
    const float bottom = ui.safe.y + ui.safe.h - sizes.library_bottom;
    column.y += kLibraryHeading;
    for (int i = 0; i < first_action_ && column.y + pitch - 4 <= bottom; ++i) {
        placed_.items[i] = {column.x, column.y, column.w, pitch - 4};
        column.y += pitch;
    }
}

void SetupScreen::draw_page(const App& app, Ui& ui) const {
    draw_welcome(ui, placed_.welcome);
    if (!ui.touch) {
        ui.text(placed_.welcome.x, placed_.drop_hint_y, "or drop the .iso or .chd onto this window",
                colors::kDim);
    }
    if (shows_error(app)) {
        draw_error(ui, placed_.error, error_box_lines(app, placed_.error.w));
    }
    draw_library_heading(ui, sizes_for(ui));
    draw_items(app, ui);
}

void SetupScreen::draw_library_heading(Ui& ui, const Sizes& sizes) const {
    const Column& column = placed_.library;
    ui.text(column.x, column.y, "Disc library", colors::kAccent);
    if (first_action_ > 0) {
        return;
    }
    const float pitch = sizes.library_pitch;
    const float y = column.y + kLibraryHeading;
    ui.frame_round(column.x, y, column.w, pitch, 5, 1, colors::kSubdued);
    ui.text_center_in(column.x, column.w, std::floor(y + (pitch - 8) / 2), "None yet",
                      colors::kDim);
}

void SetupScreen::draw_items(const App& app, Ui& ui) const {
    for (int i = 0; i < count(); ++i) {
        const Item& item = items_[i];
        const UiRect& rect = placed_.items[i];
        if (rect.w <= 0) {
            continue;
        }
        if (item.kind == Item::Kind::recent_disc) {
            draw_recent_disc(ui, app, item.label, rect, i == selected_, i == pressed_item_);
        } else {
            ui.button(rect, item.label, i == selected_, i == pressed_item_,
                      item.kind == Item::Kind::open_disc);
        }
    }
}

}  // namespace

std::unique_ptr<Screen> make_setup_screen(const App& app) {
    return std::make_unique<SetupScreen>(app);
}

}  // namespace trov
