/*
 * Turns cars of the open disc, or their stock wheels, into mods under the mods folder, and
 * supplies the texts, buttons and status line that go with it. stock_wheels works out a car's
 * wheel facts on first use and keeps them by car label. The two actions write their files, set the
 * status line, rescan the mods and then clear that cache, because its facts depend on what the
 * mods hold. Drawing and hit tests are left to the caller.
 */
#include "screens/database/car_exports.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/mods/mod_info.h"
#include "disc/mods/mod_wheel.h"
#include "disc/vfs.h"
#include "menu/flow/menu_set.h"
#include "mods/export/car_export.h"
#include "mods/export/stock_wheels.h"
#include "screens/database/database_text.h"
#include "text/codec.h"

namespace trov {
namespace {

constexpr float kPanelLeft = 246;
constexpr float kPanelButtonsY = 76;
constexpr float kListButtonsY = 23;
constexpr float kGap = 6;

// Limits the maker in the panel's text; the status line gives it in full.
constexpr float kWidestShownMaker = 120;

/// The open disc's key, or the NTSC-U one without a volume.
std::string disc_key(const App& app) {
    return app.vfs && app.vfs->volume() ? app.vfs->disc_key() : "us";
}

/// A car database text as the mod files and the status line write it. `jis` may be null or empty.
std::string utf8_name(const std::string& text, const text::JisTable* jis) {
    return text::game_text_to_utf8(text, jis && !jis->empty() ? jis : nullptr);
}

float button_width(std::string_view label, bool touch, float least) {
    // Rounds the text up, adds padding and applies the least width: 70.2 wide without touch gives
    // 71 + 16 = 87, which is over a least of 80.
    return std::max(std::ceil(Ui::text_width(label)) + (touch ? 20.0f : 16.0f), least);
}

}  // namespace

// The reference points into the cache. A std::map keeps its entries in place when others are
// added, so it holds until an export or a wheel action clears wheels_.
const CarExports::StockWheels& CarExports::stock_wheels(const App& app,
                                                        const data::CarDatabase& database,
                                                        const data::Car& car) {
    if (const auto cached = wheels_.find(car.label); cached != wheels_.end()) {
        return cached->second;
    }
    StockWheels wheels;
    // With no file system, or for a mod car, the model stays empty and the default facts with an
    // empty rim are cached.
    const std::string model = app.vfs && !database.mod_car(car.label) ? database.model_of(car) : "";
    if (!model.empty() && data::can_export_stock_wheel(*app.vfs, model)) {
        wheels.rim = model;
        const std::string id = data::stock_wheels_mod_id(disc_key(app));
        wheels.exported = data::stock_wheel_exported(app.mods_dir() + "/" + id, model);
        // The enabled flag starts true and changes only if the wheels mod is in the list, so a mod
        // that does not exist yet does not count as off.
        for (const ModInfo& mod : app.vfs->mods()) {
            if (mod.id == id) {
                wheels.enabled = mod.active();
            }
        }
    }
    return wheels_.emplace(car.label, std::move(wheels)).first->second;
}

// The order of the checks matters: exported means something only when there is a rim, and enabled
// only when that rim is exported.
std::pair<std::string, bool> CarExports::wheels_text(const StockWheels& wheels,
                                                     const std::string& maker) const {
    if (wheels.rim.empty()) {
        return {"none to sell", false};
    }
    if (!wheels.exported) {
        return {"not at the wheel shop", false};
    }
    if (!wheels.enabled) {
        return {"in the wheel shop's mod, which is off", false};
    }
    return {"at the wheel shop (" + cut_to_width(maker, kWidestShownMaker) + ")", true};
}

void CarExports::export_cars(App& app, const data::CarDatabase& database,
                             const std::vector<std::string>& labels) {
    const std::string key = disc_key(app);
    const std::string id = data::export_mod_id(key);
    const std::string mod_dir = app.mods_dir() + "/" + id;
    const ReadFn read = menu::flow::vfs_reader(*app.vfs);
    std::string error;
    std::size_t count = 0;
    // A failed car does not stop the loop, but one is enough to report failure: 3 labels with 1
    // mod car give a count of at most 2, below 3.
    for (const std::string& label : labels) {
        if (database.mod_car(label)) {
            error = "a mod car can't be exported";
        } else if (data::export_car(database, read, label, mod_dir, key, source_name(app),
                                    &error)) {
            ++count;
        }
    }
    const bool failed = count < labels.size();
    if (failed) {
        set_status("Export failed: " + error, true);
    } else if (count == 1) {
        set_status("Exported to mods/" + id + " (for your other discs)", false);
    } else {
        set_status(strprintf("%zu cars exported to mods/%s", count, id.c_str()), false);
    }
    app.rescan_mods();
    wheels_.clear();
}

void CarExports::toggle_wheels(App& app, const data::CarDatabase& database, const data::Car& car,
                               const text::JisTable* jis) {
    const std::string rim = stock_wheels(app, database, car).rim;
    if (rim.empty()) {
        return;
    }
    // Kept as a value because it is read again after the cache has been cleared, when it must
    // still tell which way the toggle went.
    const bool exported = stock_wheels(app, database, car).exported;
    const std::string key = disc_key(app);
    const std::string id = data::stock_wheels_mod_id(key);
    const std::string mod_dir = app.mods_dir() + "/" + id;
    const std::string maker = wheel_maker(car, jis);
    std::string error;
    if (exported) {
        const bool ok = data::remove_stock_wheel(mod_dir, rim, &error);
        set_status(
            ok ? "Stock wheels removed from the wheel shop" : "Could not remove them: " + error,
            !ok);
    } else {
        const bool ok = data::export_stock_wheel(mod_dir, key, source_name(app), rim, maker,
                                                 utf8_name(car.name, jis), &error);
        set_status(ok ? "Stock wheels sold at the wheel shop (" + maker + ")"
                      : "Could not add them: " + error,
                   !ok);
    }
    app.rescan_mods();
    wheels_.clear();
    // Runs after the rescan and the clear, so the facts are fresh: a rim just put on sale in a mod
    // that is off gets a hint on the same line.
    if (!exported && !status_error_ && !stock_wheels(app, database, car).enabled) {
        status_ += "; turn on " + id + " in Mods";
    }
}

std::string CarExports::source_name(const App& app) const {
    if (app.disc) {
        return data::export_source(app.disc->info());
    }
    return app.vfs ? app.vfs->disc_key() : "us";
}

std::string CarExports::wheel_maker(const data::Car& car, const text::JisTable* jis) const {
    std::string maker = utf8_name(car.maker_name, jis);
    // A maker text without a brand key is replaced by the car's name, which is not tested in turn.
    if (wheel_brand_key(maker).empty()) {
        maker = utf8_name(car.name, jis);
    }
    return maker;
}

std::vector<CarExports::Button> CarExports::panel_buttons(bool touch, bool phone, bool mod_car,
                                                          const StockWheels& wheels) const {
    // The numbers are the screen's hit ids export_car_hit and wheels_hit, and must stay equal to
    // them.
    std::vector<std::pair<std::string, int>> shown;
    if (!mod_car) {
        shown.emplace_back("{Start} Export car", 6);
    }
    if (!wheels.rim.empty()) {
        shown.emplace_back(
            wheels.exported ? "{Select} Remove wheels from shop" : "{Select} Export wheels to shop",
            8);
    }
    std::vector<Button> buttons;
    float x = kPanelLeft;
    for (auto& [label, hit] : shown) {
        // Measured with the prompts expanded, while the button keeps the label with its markers.
        // The width has to be taken before the label is moved out. A first button 90 wide puts the
        // second at 246 + 90 + 6 = 342.
        const float w = button_width(Ui::expand_prompts(label), touch, 80);
        buttons.push_back({std::move(label), hit, {x, kPanelButtonsY, w, phone ? 20.0f : 15.0f}});
        x += w + kGap;
    }
    return buttons;
}

CarExports::Button CarExports::export_all_button(bool touch, bool phone, float left) const {
    const std::string label = "{R2} Export all";
    const float w = button_width(Ui::expand_prompts(label), touch, 60);
    return {label, 7, {left + kGap, kListButtonsY, w, phone ? 20.0f : 15.0f}};
}

void CarExports::set_status(std::string line, bool error) {
    status_ = std::move(line);
    status_error_ = error;
}

void CarExports::clear_status() {
    status_.clear();
    status_error_ = false;
}

Color CarExports::status_color() const {
    if (status_error_) {
        return colors::kBad;
    }
    // An empty line is dimmed, because the header then shows the car count in its place.
    return status_.empty() ? colors::kDim : colors::kGood;
}

}  // namespace trov
