/*
 * Shows the garage of the open save as a list or as one car's page, and runs the picker that adds
 * a car. `car` decides which of the two build() makes, and the row callbacks move between them by
 * changing `car` and the selection. Edits to a car write straight into its garage entry, while
 * choosing the active car, adding and removing go through the garage object and then report the
 * change to the save. The picker runs apart from the rows: open_picker() sets `picking`, and
 * update_picker() runs it until it closes and adds the chosen car.
 */
#include "screens/save_editor/pages/garage_page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app.h"
#include "disc/release/units.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "game/saves/career_edits.h"
#include "game/state/career_texts.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/notice.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"
#include "sim/spec/engine_condition.h"

namespace trov::save_editor {
namespace {

constexpr int kGarageLimit = static_cast<int>(game::kGarageLimit);
// Indexed by the numeric value of game::EngineState, so the order must match that enum.
constexpr std::array<const char*, 3> kEngine{"New", "Run in", "Worn"};
/// The dirt amount at which the slider is full.
constexpr float kDirtFull = 0.8f;

// Only an exact 0 reads "Clean"; 0.25 reads "25%", and a trace such as 0.004 rounds to "0%".
std::string dirt_text(float fraction) {
    if (fraction == 0) {
        return "Clean";
    }
    return std::to_string(static_cast<int>(std::round(fraction * 100))) + "%";
}

// Takes the wear value that stands for each state and asks the simulation for its power factor, so
// the percentages follow the engine model. A factor of 0.97 for the first state gives "New (97%
// power)".
std::vector<std::string> engine_texts() {
    std::vector<std::string> texts;
    for (int s = 0; s < 3; ++s) {
        const float wear = game::engine_wear(static_cast<game::EngineState>(s));
        const long power = std::lround(sim::engine_condition_factor(wear, 0) * 100);
        texts.push_back(std::string(kEngine[static_cast<std::size_t>(s)]) + " (" +
                        std::to_string(power) + "% power)");
    }
    return texts;
}

}  // namespace

std::string distance(const game::ZvData& data, double metres) {
    const bool miles = speed_unit().value_or(data.units.miles);
    return game::format_credits(game::odometer_units(data, metres)) + (miles ? " mi" : " km");
}

void GaragePage::build(App& app) {
    const int count = static_cast<int>(save_.state().garage.size());
    if (car < 0) {
        build_garage(app);
    } else if (car < count) {
        build_car();
    } else {
        // The index is past the end of the garage, so the page falls back to the list. This pass
        // adds no rows; the next build() shows the list.
        car = -1;
    }
}

// Works out the power and odometer text of each car once per save revision, as the power needs a
// dealer calculation for every car. The starting revision is the largest 64-bit value, so a save
// with an ordinary revision number fills the list on first use.
void GaragePage::garage_value_texts() {
    if (garage_values_revision_ == save_.revision) {
        return;
    }
    garage_values_revision_ = save_.revision;
    garage_values_.clear();
    const game::ZvMode& mode = *save_.mode;
    for (const game::GarageCar& each : mode.state.garage) {
        garage_values_.push_back(mode.dealer.power_text(mode.dealer.power_ps(each), " ") + "   " +
                                 distance(*texts_.career_data, each.condition.distance));
    }
}

void GaragePage::build_garage(App& app) {
    const game::GameState& state = save_.state();
    const int n = static_cast<int>(state.garage.size());
    const bool room = n < kGarageLimit;
    Row& add = rows_.action("Add a car...",
                            room ? "Any car of the game, in the paint chosen, with its stock parts "
                                   "and a new engine."
                                 : "The garage is full (200 cars).",
                            std::to_string(n) + " of " + std::to_string(kGarageLimit) + " cars",
                            [this, &app] { open_picker(app); });
    // A full garage keeps the row visible but disabled, with the reason in its help.
    add.enabled = room;
    rows_.heading("Cars, newest first");
    if (n == 0) {
        rows_.info("No cars", {}, {});
    }
    garage_value_texts();
    for (int i = 0; i < n; ++i) {
        const bool active = i == state.ride;
        // The cached texts may be fewer than the cars if the garage has grown under the same
        // revision; such a car gets an empty value instead of a read past the end.
        std::string value = static_cast<std::size_t>(i) < garage_values_.size()
                                ? garage_values_[static_cast<std::size_t>(i)]
                                : std::string{};
        if (active) {
            value = "Active car   " + value;
        }
        Row& row = rows_.action(texts_.car_name(state.garage[static_cast<std::size_t>(i)].code),
                                "Change this car, or remove it.", std::move(value), [this, i] {
                                    // The list row has to be stored before the selection is reset
                                    // for the car's page, or close_car() would have nothing to go
                                    // back to.
                                    garage_row = rows_.selected;
                                    car = i;
                                    rows_.selected = -1;
                                    rows_.scroll = 0;
                                    rows_.follow = true;
                                });
        row.accent = active;
    }
}

void GaragePage::close_car() {
    rows_.selected = garage_row;
    car = -1;
    rows_.follow = true;
}

// Needs `car` to be a valid garage index, which build() has checked. The index and the name are
// copied for the callbacks because `car` can change before they run; the paint and condition rows
// instead keep a reference to the garage entry, good only while that entry stays where it is.
void GaragePage::build_car() {
    game::ZvMode& mode = *save_.mode;
    const int i = car;
    game::GarageCar& c = mode.state.garage[static_cast<std::size_t>(i)];
    const std::string name = texts_.car_name(c.code);
    rows_.heading(name);
    rows_.action("All cars", "Back to the garage.", {}, [this] { close_car(); });
    if (i == mode.state.ride) {
        rows_.info("Active car", "This car", "The car you drive in VI Vedu's races.");
    } else {
        OpenSave& save = save_;
        rows_.action("Active car", "Make this the car you drive in VI Vedu's races.",
                     "Make it the active car", [&save, i] {
                         save.mode->garage.ride(i);
                         save.changed();
                     });
    }
    paint_row(c);
    condition_rows(c);
    rows_.info("Power", mode.dealer.power_text(mode.dealer.power_ps(c), " "),
               "With its parts and engine condition.");
    rows_.action("Remove from the garage", "The car leaves the garage (not sold: no credits).", {},
                 [this, i, name] {
                     // The answer comes later, so the callback checks again that a save is open.
                     // Only answer 1, "Remove", goes on; the 0 passed with the buttons is the
                     // index of "Cancel".
                     rows_.ask("Remove the " + name + " from the garage?", {"Cancel", "Remove"}, 0,
                               [this, i](int answer) {
                                   if (answer != 1 || !save_.is_open()) {
                                       return;
                                   }
                                   save_.mode->garage.remove_car(i);
                                   save_.changed();
                                   // After the removal the old index names another car or lies
                                   // past the end, so the page returns to the list.
                                   car = -1;
                                   rows_.selected = garage_row;
                                   rows_.follow = true;
                               });
                 });
}

void GaragePage::paint_row(game::GarageCar& c) {
    const game::ZvData& data = *texts_.career_data;
    const int count = data.color_count(c.code);
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k) {
        const int id = data.color_id(c.code, k);
        std::string text =
            id < 0 ? std::string{}
                   : texts_.ui_text(data.color_name_latin(static_cast<std::uint32_t>(id)));
        // A paint with no id, no name or a name starting with "-" is shown by its position,
        // counted from 1: the third becomes "Paint 3".
        if (text.empty() || text.starts_with("-")) {
            text = "Paint " + std::to_string(k + 1);
        }
        texts.push_back(std::move(text));
    }
    // Guarantees one entry, since the clamp below needs an upper bound of at least 0.
    if (texts.empty()) {
        texts.push_back("Paint 1");
    }
    // Limits only what is shown: with five paints a stored color of 9 appears as the fifth, and
    // the car keeps 9 until a paint is chosen.
    const int index = std::clamp(c.color, 0, static_cast<int>(texts.size()) - 1);
    const int id = data.color_id(c.code, index);
    Row& row = rows_.choice("Paint", "The car's paint, from its model's colors.", std::move(texts),
                            index, [&c](int paint) { c.color = paint; });
    if (id != -1) {
        row.chip = true;
        row.chip_color = data.color_rgb(static_cast<std::uint32_t>(id));
    }
}

void GaragePage::condition_rows(game::GarageCar& c) {
    const game::ZvData& data = *texts_.career_data;
    // The odometer callback holds its own share of the career data, so the conversion back to
    // metres does not depend on this page's reference.
    const std::shared_ptr<const game::ZvData> shared = texts_.career_data;
    // The row counts in odometer units while the car stores metres, so the value is converted both
    // ways.
    rows_.number("Odometer", "The distance the car has been driven.",
                 game::odometer_units(data, c.condition.distance), 0,
                 game::odometer_units_max(data), 100, distance(data, c.condition.distance),
                 [&c, shared](std::int64_t units) {
                     c.condition.distance =
                         game::odometer_metres(*shared, static_cast<std::uint32_t>(units));
                 });
    // The stored wear is continuous and the row shows only the state it falls in. Choosing a state
    // writes that state's one standard wear value, which replaces the finer figure. The oil row
    // works the same way.
    rows_.choice(
        "Engine",
        "A new engine gives 97% of its power until it is run in (300 km); a worn one 98% "
        "(from 600 km).",
        engine_texts(), static_cast<int>(game::engine_state(c.condition.engine)),
        [&c](int s) { c.condition.engine = game::engine_wear(static_cast<game::EngineState>(s)); });
    rows_.choice(
        "Oil",
        "Fresh oil (just changed) adds power for its first 300 km; used oil lights the "
        "oil lamp in races.",
        {"Fresh", "Used"}, static_cast<int>(game::oil_state(c.condition.oil)),
        [&c](int s) { c.condition.oil = game::oil_value(static_cast<game::OilState>(s)); });
    // Dirt of 0.2 puts the slider at 0.25, and moving it to 0.5 stores 0.4. Dirt above kDirtFull
    // shows as full and stays as stored until the slider is moved.
    const float fraction = std::clamp(c.condition.dirt / kDirtFull, 0.0f, 1.0f);
    rows_.slider("Dirt", "How dirty the car looks (a car wash cleans it).", fraction,
                 dirt_text(fraction), [&c](float g) { c.condition.dirt = g * kDirtFull; });
}

void GaragePage::open_picker(App& app) {
    const game::ZvData& data = *texts_.career_data;
    // The list is built on the first opening and kept for later ones. Cars with no model, or whose
    // model has no entry under cars/day on the disc, are left out.
    if (picker_cars.empty() && app.vfs) {
        for (const data::Car& each : data.cars) {
            const std::string model = data.model_of(each);
            if (model.empty() || !app.vfs->exists("cars/day/" + model)) {
                continue;
            }
            PickerCar entry;
            entry.id = each.label;
            entry.name = texts_.ui_text(each.name.empty() ? each.label : each.name);
            entry.model = model;
            entry.mod = data.mod_car(each.label) != nullptr;
            entry.maker = each.maker_name;
            picker_cars.push_back(std::move(entry));
        }
        // Sorted by the name shown, and before the picker gets the list, because the picker's
        // result is later used as an index into this same order.
        std::ranges::sort(picker_cars, {}, &PickerCar::name);
    }
    if (picker_cars.empty()) {
        notice_.show("No cars found on the disc.");
        return;
    }
    picker.open(app, art, data, picker_cars, 0, 0, [](int, int) { return std::string(); });
    picker.footer_action(app, CarPicker::to_groups);
    picking = true;
}

// While the picker reports `choosing` it stays open. On any other result the press that closed it
// is swallowed, so that the page behind does not act on it too.
bool GaragePage::update_picker(App& app) {
    const int result = picker.update(app);
    if (result == CarPicker::choosing) {
        return true;
    }
    picking = false;
    app.menu_input.swallow_press();
    if (result == CarPicker::chosen) {
        add_chosen_car(app);
    }
    return false;
}

void GaragePage::add_chosen_car(App&) {
    const int index = picker.car();
    // The save or the index may not be usable by the time the picker closes; nothing is added then
    // and no message is shown.
    if (!save_.is_open() || index < 0 || index >= static_cast<int>(picker_cars.size())) {
        return;
    }
    const PickerCar& chosen = picker_cars[static_cast<std::size_t>(index)];
    // A negative result means the car was not added, so the save is reported as changed only after
    // this test.
    if (save_.mode->garage.add_car(chosen.id, picker.paint()) < 0) {
        notice_.show("The car cannot be added.");
        return;
    }
    save_.changed();
    notice_.show("Added the " + chosen.name + ".");
}

}  // namespace trov::save_editor
