/*
 * Turns the car chosen in the lobby into a list of setting rows, edits it and draws it.
 * tuning_cars makes two copies of the car, `base` with its own settings and `tuned` with the lobby
 * tune on top, and tune_rows turns them into item numbers: indexes into tune_items, or negative
 * values for the extra rows. update takes the pointer first and the pad after it; both end in act,
 * where the page writes the tune. draw builds the cars and rows again from the stored choice.
 * `row` and `top` last between frames, and draw brings them back into range before it uses them.
 */
#include "net/screens/online/pages/tune_page.h"

#include <algorithm>
#include <cmath>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_parts.h"
#include "game/online/car/online_car_tires.h"
#include "game/setup/setting_texts.h"
#include "game/setup/slider_edit.h"
#include "game/sliders/slider_groups.h"
#include "net/screens/lobby/pages/lobby_widgets.h"
#include "net/screens/online/pages/side_page_input.h"
#include "screens/pickers/picker_sound.h"
#include "sim/spec/car_settings.h"

namespace trov {
namespace {

using Kind = TunePage::Command::Kind;
using namespace lobby_look;

// The height of a row, used both to place rows and to turn a scroll distance into rows, so the two
// stay in step.
constexpr float kRowStep = 15;
// Three rows of 15 for a wheel amount of 1.
constexpr float kWheelStep = 45;

// act may be called without an App; its changes are then made silently.
void sound(App* app, const char* name) {
    if (app) {
        picker_sound(*app, name);
    }
}

/// The game's degree sign, two bytes, reads " deg" here.
std::string shown_setting(std::string text) {
    const std::string degree = "\xA1\xEB";
    // Each search starts again from the front. It ends because " deg" contains neither byte of the
    // sign.
    for (std::size_t at = text.find(degree); at != std::string::npos; at = text.find(degree)) {
        text.replace(at, degree.size(), " deg");
    }
    return text;
}

// Settings count as equal when their saved text is equal, so a difference the text does not carry
// is no difference here.
bool same_settings(const sim::CarSettings& a, const sim::CarSettings& b) {
    return game::settings_text(a) == game::settings_text(b);
}

/// A drag, its end or the wheel moves the list's scroll `position`; a drag holds on from where
/// it began.
void scroll_list(const PointerInput::Action& action, float& position, float& drag_anchor) {
    if (action.kind == PointerInput::Action::Kind::drag) {
        // A negative anchor means that no drag is under way. Positions are held at 0 or more, so a
        // real anchor can't be mistaken for it.
        if (drag_anchor < 0) {
            drag_anchor = position;
        }
        // The distance is measured from the start of the drag, not from the last frame, so
        // repeated calls don't add up. With the anchor at 75 and the pointer 30 higher than it
        // began, the position is 105. The lower end is held here, the upper one in take_pointer.
        position = std::max(0.0f, drag_anchor - (action.y - action.start_y));
    } else if (action.kind == PointerInput::Action::Kind::drag_end) {
        drag_anchor = -1;
    } else if (action.kind == PointerInput::Action::Kind::scroll) {
        // A positive amount moves towards the top: from 75, an amount of 1 gives 30, two rows down
        // the list.
        position = std::max(0.0f, position - kWheelStep * action.amount);
    }
}

}  // namespace

// The order here is the order on the page, and an entry's index is the item number that tune_rows
// hands out. `slider` is the key for the slider calls and `setting` the one for setting_text; they
// can't be derived from each other, as "slider_lsd_init_f" and "lsd_int_f" show. The size must
// match the entries: a shorter list would still compile and leave null keys at its end.
const std::array<TunePage::TuneItem, 39>& TunePage::tune_items() {
    static const std::array<TuneItem, 39> items{{
        {"Spring rate (front)", "slider_rate_f", "spring_rate_f"},
        {"Spring rate (rear)", "slider_rate_r", "spring_rate_r"},
        {"Ride height (front)", "slider_height_f", "spring_height_f"},
        {"Ride height (rear)", "slider_height_r", "spring_height_r"},
        {"Shock absorbers (front)", "slider_damper_f", "spring_damper_f"},
        {"Shock absorbers (rear)", "slider_damper_r", "spring_damper_r"},
        {"Bound (front)", "slider_bound_f", "spring_bound_f"},
        {"Bound (rear)", "slider_bound_r", "spring_bound_r"},
        {"Rebound (front)", "slider_rebound_f", "spring_rebound_f"},
        {"Rebound (rear)", "slider_rebound_r", "spring_rebound_r"},
        {"Camber (front)", "slider_camber_f", "spring_camber_f"},
        {"Camber (rear)", "slider_camber_r", "spring_camber_r"},
        {"Toe (front)", "slider_toe_f", "spring_toe_f"},
        {"Toe (rear)", "slider_toe_r", "spring_toe_r"},
        {"Stabilizers (front)", "slider_stabilizer_f", "spring_stabilizer_f"},
        {"Stabilizers (rear)", "slider_stabilizer_r", "spring_stabilizer_r"},
        {"Brake balance (front)", "slider_brake_f", "spring_brake_f"},
        {"Brake balance (rear)", "slider_brake_r", "spring_brake_r"},
        {"LSD initial torque (front)", "slider_lsd_init_f", "lsd_int_f"},
        {"LSD initial torque (rear)", "slider_lsd_init_r", "lsd_int_r"},
        {"LSD acceleration (front)", "slider_lsd_accl_f", "lsd_acl_f"},
        {"LSD acceleration (rear)", "slider_lsd_accl_r", "lsd_acl_r"},
        {"LSD braking (front)", "slider_lsd_decl_f", "lsd_dec_f"},
        {"LSD braking (rear)", "slider_lsd_decl_r", "lsd_dec_r"},
        {"AYC", "slider_elec_aycc", "elec_aycc"},
        {"Final gear", "slider_gear_ratio_final", "gear_ratio_final"},
        {"Auto setting", "slider_gear_auto_level", "gear_ratio_auto"},
        {"1st gear", "slider_gear_ratio_1", "gear_ratio_1"},
        {"2nd gear", "slider_gear_ratio_2", "gear_ratio_2"},
        {"3rd gear", "slider_gear_ratio_3", "gear_ratio_3"},
        {"4th gear", "slider_gear_ratio_4", "gear_ratio_4"},
        {"5th gear", "slider_gear_ratio_5", "gear_ratio_5"},
        {"6th gear", "slider_gear_ratio_6", "gear_ratio_6"},
        {"7th gear", "slider_gear_ratio_7", "gear_ratio_7"},
        {"Downforce (front)", "slider_aero_f", "aero_f"},
        {"Downforce (rear)", "slider_aero_r", "aero_r"},
        {"ASM", "slider_elec_ascc", "elec_ascc"},
        {"TCS", "slider_elec_tcsc", "elec_tcsc"},
        {"VCD (front torque)", "slider_elec_vcdc", "elec_vcdc"},
    }};
    return items;
}

// On false both cars are left as they were passed in. On true they differ in their settings at
// most.
bool TunePage::tuning_cars(LobbyRows::Context& context, game::GarageCar& base,
                           game::GarageCar& tuned) {
    if (context.choice.cars.empty()) {
        return false;
    }
    const data::CarDatabase& db = context.sources.db;
    const game::OnlineCar& car = context.choice.lobby_car(context.sources);
    const std::optional<data::PartIds> parts = game::online_car_parts(db, car);
    if (!game::online_car_tunable(db, car) || !parts) {
        return false;
    }
    const game::OnlineCar own =
        context.choice.car_at(context.sources, context.choice.car, context.choice.paint);
    // A garage car starts from the settings it carries, another car from the stock settings for
    // its parts. The lobby tune is left out here, as it is laid over `tuned` alone further down.
    const sim::CarSettings settings = own.kind == game::OnlineCar::kGarage
                                          ? own.settings
                                          : sim::stock_settings(db, car.label, *parts);
    base = game::GarageCar{};
    const PickerCar& entry = *context.choice.chosen();
    const game::ZvMode* career = context.sources.career;
    if (entry.garage_index >= 0 && career &&
        entry.garage_index < static_cast<int>(career->state.garage.size())) {
        // The whole garage record is copied first, so that fields not set below keep the garage
        // car's values. An index beyond the garage leaves a blank car with just the code, parts
        // and settings.
        base = career->state.garage[static_cast<std::size_t>(entry.garage_index)];
    }
    base.code = car.label;
    base.parts = *parts;
    base.settings = settings;
    // Copied only once `base` is complete; an earlier copy would lack its parts or settings.
    tuned = base;
    if (context.choice.tune) {
        tuned.settings = *context.choice.tune;
    }
    return true;
}

// Gives item numbers in table order, then the extra rows. A garage car with three usable settings
// may give {0, 1, 25, -1, -2, -3}. The list is empty without a career, as the slider ranges are
// read from it.
std::vector<int> TunePage::tune_rows(LobbyRows::Context& context, const game::GarageCar& base,
                                     const game::GarageCar& tuned) {
    std::vector<int> items;
    const game::ZvMode* career = context.sources.career;
    if (!career) {
        return items;
    }
    const data::CarDatabase& db = context.sources.db;
    for (int i = 0; i < static_cast<int>(tune_items().size()); ++i) {
        const TuneItem& item = tune_items()[static_cast<std::size_t>(i)];
        if (!game::slider_enabled(db, base, item.slider)) {
            continue;
        }
        const std::optional<game::SliderRange> range =
            game::slider_range(*career, base, tuned, item.slider);
        // `end` is one past the last position, so a range of 3 to 4 holds position 3 alone and
        // leaves nothing to change.
        if (!range || range->end - range->min < 2) {
            continue;
        }
        const std::optional<std::string> text = game::setting_text(db, base, tuned, item.setting);
        if (!text || *text == "----") {
            continue;
        }
        items.push_back(i);
    }
    items.push_back(reset_stock);
    // A car with no garage slot has no garage settings to return to.
    if (context.choice.chosen()->garage_index >= 0) {
        items.push_back(reset_garage);
    }
    items.push_back(back);
    return items;
}

// The one way to a change, for pointer and pad alike. `item` is an item number, not a row index.
// The cars are built afresh on each call, so a second action in the same frame starts from the
// tune the first one stored. A command of kind none means that nothing was changed.
TunePage::Command TunePage::act(App* app, LobbyRows::Context& context, int item, int dx, bool cross,
                                bool locked) {
    // Handled ahead of the `locked` test, so a ready player can still leave the page.
    if (item == back) {
        if (!cross) {
            return {};
        }
        sound(app, "cancel");
        return Command::to_lobby(LobbyRows::car_setup);
    }
    game::GarageCar base;
    game::GarageCar tuned;
    const game::ZvMode* career = context.sources.career;
    if (locked || !career || !tuning_cars(context, base, tuned)) {
        return {};
    }
    const data::CarDatabase& db = context.sources.db;
    if (item >= 0) {
        if (dx == 0) {
            return {};
        }
        const TuneItem& row_item = tune_items()[static_cast<std::size_t>(item)];
        const std::optional<game::SliderRange> range =
            game::slider_range(*career, base, tuned, row_item.slider);
        // Checked again although tune_rows did so, since the caller's rows may date from before
        // another change in the same frame.
        if (!range || range->end - range->min < 2) {
            return {};
        }
        // A band with some width narrows the positions that may be chosen; otherwise the full
        // range holds. Both upper ends are exclusive.
        const bool band = range->band_end > range->band_min;
        const int low = band ? range->band_min : range->min;
        const int high = band ? range->band_end : range->end;
        // With a range of 0 to 21 and no band, 18 moved by 10 stops at 20. A value outside the
        // band is drawn into it: 2 moved by 1 with a band of 5 to 10 becomes 5.
        const int value = std::min(std::max(range->value + dx, low), high - 1);
        // At the end of the range the value stays the same, so no sound is played and no change is
        // reported. A refused slider_set leaves the stored tune alone, as `tuned` is a local copy.
        if (value == range->value ||
            !game::slider_set(*career, base, tuned, row_item.slider, value, {})) {
            return {};
        }
    } else if (item == reset_stock && cross) {
        tuned.settings = sim::stock_settings(db, base.code, base.parts);
    } else if (item == reset_garage && cross) {
        tuned.settings = base.settings;
    } else {
        return {};
    }
    // A tune is stored only while it differs from the car's own settings: moving a slider up and
    // back down again clears it. The reset rows in drawn_row take a stored tune to mean "not the
    // garage settings".
    if (same_settings(tuned.settings, base.settings)) {
        context.choice.tune.reset();
    } else {
        context.choice.tune = tuned.settings;
    }
    sound(app, "cursor");
    return Command::of(Kind::car_changed);
}

// Moves the window just far enough to show the cursor. With 16 rows shown, `top` at 0 and the
// cursor on row 20, `top` becomes 5 and rows 5 to 20 are seen.
void TunePage::follow_cursor(int rows) {
    if (row < top) {
        top = row;
    } else if (row >= top + kShown) {
        top = row - (kShown - 1);
    }
    // A list that has become shorter must not leave blank space below it: 18 rows allow a `top` of
    // 2 at most, and 16 or fewer allow 0.
    top = std::clamp(top, 0, std::max(0, rows - kShown));
}

TunePage::Command TunePage::update(App& app, LobbyRows::Context& context, MenuInput& input,
                                   PointerInput& pointer, const HitList& hits, bool locked) {
    game::GarageCar base;
    game::GarageCar tuned;
    // The chosen car can stop being tunable while the page is open; the page then closes itself.
    if (!tuning_cars(context, base, tuned)) {
        picker_sound(app, "cancel");
        return Command::to_lobby(LobbyRows::car_setup);
    }
    const std::vector<int> items = tune_rows(context, base, tuned);
    const int rows = static_cast<int>(items.size());
    row = std::clamp(row, 0, rows - 1);
    const PageAct acting{.app = app, .context = context, .items = items, .locked = locked};
    bool closing = false;
    const Command result = take_pointer(acting, pointer, hits, closing);
    // Leaving the page or copying the code ends the frame here, so the pad can't act as well. A
    // changed car goes on, as the pad may still move the cursor.
    if (result.kind == Kind::to_lobby || result.kind == Kind::copy_code) {
        return result;
    }
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // `rows`: with 8 rows, going up from row 0 gives -1, then 7.
    row = ((row + input.vertical()) % rows + rows) % rows;
    if (closing || input.was_pressed(PadButton::Circle) || input.was_pressed(PadButton::Triangle)) {
        picker_sound(app, "cancel");
        return Command::to_lobby(LobbyRows::car_setup);
    }
    const Command done = take_keys(acting, input);
    // The pad's command goes first, but when it has none, a change made by the pointer must still
    // be reported.
    return done.kind != Kind::none ? done : result;
}

TunePage::Command TunePage::take_pointer(const PageAct& acting, PointerInput& pointer,
                                         const HitList& hits, bool& closing) {
    const int rows = static_cast<int>(acting.items.size());
    // The scroll is kept in whole rows between frames and turned into a distance here. A slow drag
    // isn't lost to the rounding, because scroll_list measures it from its anchor.
    float position = static_cast<float>(top) * kRowStep;
    const float before = position;
    Command result;
    bool disarmed = false;
    const auto scroll = [&](const PointerInput::Action& action) {
        scroll_list(action, position, drag_anchor_);
    };
    closing =
        read_side_pointer(pointer, hits, rows, row, disarmed, scroll, [&](const SideAct& request) {
            if (request.kind == SideAct::Kind::copy_code) {
                result = Command::of(Kind::copy_code);
                return false;
            }
            const Command done = act_on(acting, request);
            // A later request that does nothing must not wipe out a change reported by an earlier
            // one.
            if (done.kind != Kind::none) {
                result = done;
            }
            return done.kind != Kind::to_lobby;
        });
    if (result.kind == Kind::to_lobby || result.kind == Kind::copy_code) {
        return result;
    }
    // An exact comparison is enough: without a scroll, `position` is still the very value copied
    // into `before`.
    if (position != before) {
        top = std::clamp(static_cast<int>(std::lround(position / kRowStep)), 0,
                         std::max(0, rows - kShown));
        // The cursor is taken along into the window. If it stayed outside, follow_cursor would
        // pull `top` back at the next draw and undo the scroll.
        row = std::clamp(row, top, std::min(top + kShown, rows) - 1);
    }
    return result;
}

TunePage::Command TunePage::act_on(const PageAct& acting, const SideAct& request) {
    // A close request is turned into the Back row with Cross pressed, so it takes the same path
    // and sound as the row itself, and its row number isn't read.
    const int item = request.kind == SideAct::Kind::close
                         ? back
                         : acting.items[static_cast<std::size_t>(request.row)];
    const bool cross = request.kind == SideAct::Kind::close || request.cross;
    return act(&acting.app, acting.context, item, request.dx, cross, acting.locked);
}

TunePage::Command TunePage::take_keys(const PageAct& acting, MenuInput& input) {
    int dx = input.horizontal();
    // The shoulder buttons replace the step from Left and Right, and R1 wins when both are
    // pressed. act cuts a step of ten at the end of the range.
    if (input.was_pressed(PadButton::R1)) {
        dx = 10;
    } else if (input.was_pressed(PadButton::L1)) {
        dx = -10;
    }
    const bool cross = input.was_pressed(PadButton::Cross);
    if (dx == 0 && !cross) {
        return {};
    }
    return act(&acting.app, acting.context, acting.items[static_cast<std::size_t>(row)], dx, cross,
               acting.locked);
}

// Works without a prior update: it makes its own cars and rows, and puts the cursor and scroll in
// range itself.
void TunePage::draw(Ui& ui, HitList& hits, const PointerInput& pointer, LobbyRows::Context& context,
                    bool locked) {
    lobby::side_page_backdrop(ui);
    game::GarageCar base;
    game::GarageCar tuned;
    if (!context.sources.career || !tuning_cars(context, base, tuned)) {
        return;
    }
    const PickerCar& entry = *context.choice.chosen();
    lobby::themed_header(ui, "CAR SETTINGS", LobbyRows::entry_name(entry), lobby::kRed);
    const char* note = locked                    ? "Unready to change your settings."
                       : entry.garage_index >= 0 ? "Changes apply to online races only. Your "
                                                   "garage car is not changed."
                                                 : "Changes apply to online races only.";
    ui.text(24, 30, note, kMutedText);
    const std::vector<int> items = tune_rows(context, base, tuned);
    const int rows = static_cast<int>(items.size());
    // The cursor is clamped first, since follow_cursor derives `top` from it, and drawn_row needs
    // both.
    row = std::clamp(row, 0, rows - 1);
    follow_cursor(rows);
    const data::CarDatabase& db = context.sources.db;
    const sim::CarSettings stock = sim::stock_settings(db, base.code, base.parts);
    // Holds references to the locals above, so it must not outlive this call.
    const RowFacts facts{.db = db,
                         .base = base,
                         .tuned = tuned,
                         .tuned_apart = context.choice.tune.has_value(),
                         .stock_in_use = same_settings(tuned.settings, stock),
                         .locked = locked};
    const lobby::Canvas canvas{ui, hits, pointer};
    for (int i = top; i < top + kShown && i < rows; ++i) {
        lobby::draw_row(canvas, drawn_row(facts, i, items[static_cast<std::size_t>(i)]));
    }
    draw_notes(ui, facts, items, context.rules.stock_settings);
    footer_actions(ui, "{Up/Down}: choose   {Left/Right}: change   {L1}/{R1}: by ten",
                   {{"{Triangle}: back to the lobby", 0}}, hits, lobby::hit_footer, pointer);
}

lobby::DrawnRow TunePage::drawn_row(const RowFacts& facts, int i, int item) const {
    lobby::DrawnRow drawn;
    drawn.index = i;
    // The extra rows sit 6 lower, which leaves a gap after the settings. The fourth visible row is
    // at 97 as a setting and at 103 as an extra row.
    drawn.y = 52 + kRowStep * static_cast<float>(i - top) + (item < 0 ? 6 : 0);
    drawn.selected = i == row;
    drawn.value_x = 250;
    drawn.right = 620;
    drawn.left = 20;
    drawn.look.tint = lobby::kRed;
    if (item == back) {
        drawn.label = "Back to the lobby";
    } else if (item == reset_garage) {
        drawn.label = "Reset to garage settings";
        // No stored tune means that the car's own settings are in use, which act ensures by
        // clearing a tune equal to them.
        drawn.value = facts.tuned_apart ? "" : "In use";
        drawn.enabled = facts.tuned_apart && !facts.locked;
    } else if (item == reset_stock) {
        drawn.label = "Reset to stock settings";
        drawn.value = facts.stock_in_use ? "In use" : "";
        drawn.enabled = !facts.stock_in_use && !facts.locked;
    } else {
        const TuneItem& row_item = tune_items()[static_cast<std::size_t>(item)];
        drawn.label = row_item.label;
        const std::optional<std::string> text =
            game::setting_text(facts.db, facts.base, facts.tuned, row_item.setting);
        drawn.value = text ? shown_setting(*text) : "-";
        drawn.enabled = !facts.locked;
        drawn.adjustable = !facts.locked;
    }
    return drawn;
}

void TunePage::draw_notes(Ui& ui, const RowFacts& facts, const std::vector<int>& items,
                          bool stock_only) const {
    const int rows = static_cast<int>(items.size());
    if (rows > kShown) {
        const int last = std::min(top + kShown, rows);
        // Rows are counted from 1 for the player: with `top` at 5 and 24 rows this reads "6-21 of
        // 24".
        ui.text_right(
            616, 300,
            std::to_string(top + 1) + "-" + std::to_string(last) + " of " + std::to_string(rows),
            kMutedText);
    }
    const bool any_setting =
        std::any_of(items.begin(), items.end(), [](int item) { return item >= 0; });
    if (!any_setting) {
        ui.text(36, 52 + kRowStep * static_cast<float>(rows) + 14,
                "This car's parts have no adjustable settings.", kMutedText);
    }
    // Shown only while the tune breaks the rule. The text goes below the visible rows, not the
    // whole list: 24 rows count as 16, which puts it at 316.
    if (stock_only && !facts.stock_in_use) {
        ui.text(36, 52 + kRowStep * static_cast<float>(std::min(rows, kShown)) + 24,
                "The host allows stock settings only.", kError);
    }
}

}  // namespace trov
