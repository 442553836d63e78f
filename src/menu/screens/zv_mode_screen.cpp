/*
 * Reads the open disc's career save into a ZvMode and draws it as one scrolling page of text. The
 * first update loads it; until then, or if loading fails, mode_ is null and render shows a status
 * line instead of the page. Later updates only move scroll_, which draw_garage takes as its first
 * garage index. While static objects are initialised, kOverview also installs the handlers through
 * which the menu pages draw, trim and release their models.
 */
#include "menu/screens/zv_mode_screen.h"

#include <cstdio>

#include "app/app.h"
#include "app/screen_registry.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/state/career_texts.h"
#include "game/state/license_names.h"
#include "menu/career/hooks/career_hooks.h"
#include "menu/career/session_start.h"
#include "menu/flow/hooks/widget_hooks.h"
#include "menu/flow/menu_set.h"
#include "menu/models/menu_model_renderer.h"
#include "menu/screens/career_connection.h"
#include "text/codec.h"

// Besides the career overview, this file connects the career to the disc's menus: the career
// page screens reach its session through it, and the cars, prizes and car-get scenes of the
// menus' pages are drawn by the one menu model renderer.

namespace trov::menu::screens {
namespace {

// Rows lie 11 apart from y = 82, so the 24th is at 335 and the next would be at 346. Both kLastRow
// and kMostRows therefore stop the list after 24 rows, and changing the spacing means checking
// both.
constexpr float kFirstRow = 82;
constexpr float kRowHeight = 11;
constexpr float kLastRow = 340;
constexpr int kMostRows = 24;
// A name starts at x = 16, so clipping it to 216 ends it by 232 and leaves room for the power
// text, which is right-aligned at 280.
constexpr float kNameWidth = 216;

// The values go through C varargs, so strings must be passed as c_str() and each type must match
// its format. Text beyond 255 characters is cut off.
std::string formatted(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

char medal_letter(std::int32_t medal) {
    switch (medal) {
    case 0:
        return 'G';
    case 1:
        return 'S';
    case 2:
        return 'B';
    default:
        return '.';
    }
}

std::string licence_line(const game::GameState& state) {
    std::string line = "Licenses:";
    for (int licence = 0; licence < game::kLicenses; ++licence) {
        line += " ";
        line += game::license_name(static_cast<game::License>(licence));
        line += "[";
        for (int test = 0; test < game::kLicenseTests; ++test) {
            // The medals lie in one flat array, licence by licence: test 2 of licence 1 is at
            // kLicenseTests + 2.
            line += medal_letter(
                state.licenses[static_cast<std::size_t>(licence * game::kLicenseTests + test)]
                    .medal);
        }
        line += "]";
    }
    return line;
}

// Place 0 is a win. Each entry of race_best adds at most one, however often that race was run.
std::size_t races_won(const game::GameState& state) {
    std::size_t won = 0;
    for (const auto& [code, place] : state.race_best) {
        won += place == 0 ? 1 : 0;
    }
    return won;
}

// Falls back to the code itself when the data has no such car or its name is empty, so a garage
// row still says which car it is.
std::string car_name(const game::ZvData& data, const std::string& code) {
    const data::Car* car = data.car(code);
    if (car && !car->name.empty()) {
        return text::game_text_to_utf8(car->name);
    }
    return code;
}

models::ModelFrame model_frame(App& app) {
    return {app.gpu.get(), app.vfs, app.frame_count};
}

// The handlers capture nothing and fetch the shared model renderer when called, so installing them
// this early does not touch it.
void install_widget_hooks() {
    menu::flow::set_zv_mode_widget_drawer(
        [](App& app, SDL_Renderer* renderer, const menu::Element& element, const SDL_FRect& rect,
           float alpha, const std::string& key, const menu::MenuImage* picture,
           menu::MenuCanvas* canvas) {
            models::menu_model_renderer().draw(model_frame(app), renderer, element, rect, alpha,
                                               key, picture, canvas);
        });
    menu::flow::set_zv_mode_widget_release(
        [](App& app) { models::menu_model_renderer().release(app.gpu.get()); });
    menu::flow::set_zv_mode_widget_trim(
        [](App& app) { models::menu_model_renderer().trim(app.frame_count); });
    menu::flow::set_zv_mode_widget_views([] {
        const models::MenuModelRenderer& models = models::menu_model_renderer();
        return models.holds_view() || models.holds_prize();
    });
}

// The lambda is there for its side effects: the hooks are installed before the registration is
// returned, so they are in place whether or not this screen is ever opened.
const ScreenRegistration kOverview = [] {
    game::install_zv_mode_menu();
    install_widget_hooks();
    connect_career_to_menus();
    return ScreenRegistration({
        .id = "zvmode",
        .title = "VI Vedu save",
        .description = "Overview of the ZV-mode career save.",
        .order = 16,
        .factory = [] { return std::make_unique<ZvModeScreen>(); },
        .needs_disc = true,
    });
}();

}  // namespace

// Both are defined here, where ZvMode is a complete type, because the header only declares it and
// the unique_ptr must be able to delete it.
ZvModeScreen::ZvModeScreen() = default;
ZvModeScreen::~ZvModeScreen() = default;

// loaded_ is set first, so a failed load is not tried again each frame. Every early return leaves
// mode_ null and the reason in error_.
void ZvModeScreen::load(App& app) {
    loaded_ = true;
    if (!app.vfs) {
        error_ = "No disc loaded";
        return;
    }
    const ReadFn read = menu::flow::vfs_reader(*app.vfs);
    auto data = std::make_shared<game::ZvData>();
    if (!data->load(read)) {
        error_ = data->error;
        return;
    }
    mode_ = std::make_unique<game::ZvMode>(std::move(data));
    game::ensure_zv_mode_session(read);
    save_label_ = game::current_save_path();
    std::string message;
    // Without a readable state the ZvMode keeps the one it was built with, and the label says that
    // a new game is shown.
    if (std::optional<game::GameState> state = game::read_save(save_label_, &message)) {
        mode_->state = std::move(*state);
    } else {
        save_label_ += " (none: new game)";
    }
}

void ZvModeScreen::update(App& app, double) {
    if (!loaded_) {
        load(app);
    }
    const MenuInput& input = app.menu_input;
    if (input.was_pressed(PadButton::Triangle)) {
        app.pop();
    }
    if (input.was_pressed(PadButton::Down)) {
        ++scroll_;
    }
    // scroll_ must not go below 0: draw_garage casts it to an unsigned index, and a negative value
    // would become a huge one.
    if (input.was_pressed(PadButton::Up) && scroll_ > 0) {
        --scroll_;
    }
}

void ZvModeScreen::render(App& app, Ui& ui) {
    static_cast<void>(app);
    ui.header("VI VEDU", save_label_);
    // A null mode_ means either not loaded yet or failed; an empty error_ tells the first from the
    // second.
    if (!mode_) {
        ui.text(8, 40, error_.empty() ? "loading..." : error_, colors::kBad);
        ui.footer("{Triangle}: back");
        return;
    }
    draw_summary(ui);
    draw_garage(ui);
    ui.footer("{Up/Down}: scroll   {Triangle}: back   (play VI vedu in the 'zv3menu' screen)");
}

void ZvModeScreen::draw_summary(Ui& ui) const {
    const game::GameState& state = mode_->state;
    ui.text(8, 34,
            formatted("Credits %s Cr.   Day %u   Races %u   Wins %u   Prize money %s Cr.   "
                      "Completion %s",
                      game::format_credits(state.credits).c_str(), state.day, state.races,
                      state.wins, game::format_credits(state.prize_money).c_str(),
                      mode_->records.completion_text().c_str()),
            colors::kAccent);
    ui.text(8, 45, licence_line(state), colors::kText);
    ui.text(8, 56,
            formatted("Races won %d / %zu   Prize cars %u   Wheels %zu",
                      static_cast<int>(races_won(state)), mode_->data->result_codes.size(),
                      state.prize_cars, state.wheels.size()),
            colors::kText);
    ui.text(8, 71, formatted("Garage (%zu cars)", state.garage.size()), colors::kAccent);
}

void ZvModeScreen::draw_garage(Ui& ui) const {
    const game::GameState& state = mode_->state;
    float y = kFirstRow;
    int rows = 0;
    for (std::size_t index = static_cast<std::size_t>(scroll_);
         index < state.garage.size() && y < kLastRow && rows < kMostRows;
         ++index, y += kRowHeight, ++rows) {
        const game::GarageCar& car = state.garage[index];
        // The comparison is signed, so a negative ride marks no row.
        const bool ridden = static_cast<std::int32_t>(index) == state.ride;
        const Color colour = ridden ? colors::kAccent : colors::kText;
        if (ridden) {
            ui.text(8, y, "*", colour);
        }
        ui.text(16, y, Ui::clip(car_name(*mode_->data, car.code), kNameWidth), colour);
        ui.text_right(280, y, mode_->dealer.power_text(mode_->dealer.power_ps(car), " "), colour);
        // The distance is divided by 1000 for display: 12340 shows as "12.3 km".
        ui.text_right(350, y, formatted("%.1f km", car.condition.distance / 1000), colour);
        ui.text(364, y,
                formatted("power x%.3f   sell %s Cr.%s",
                          static_cast<double>(game::engine_factor(car.condition)),
                          game::format_credits(mode_->dealer.sell_price(car)).c_str(),
                          car.origin.empty() ? "" : "  (prize)"),
                colour);
    }
}

}  // namespace trov::menu::screens
