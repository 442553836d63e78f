// The car picker's drawing, and its car view: the turning car, its maker and name, its paints, its
// figures and the strip of the group's cars. The group level is CarGroupView's.

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/app.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/figures/power_figures.h"
#include "game/online/classes/car_classes.h"
#include "menu/career/zv_mode_session.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_picker_colors.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_gradient.h"
#include "screens/pickers/picker_text.h"

namespace trov {
namespace {

using namespace car_picker_colors;

constexpr int kBands = 24;

/// A label and its value, in the figures column.
struct SpecLine {
    const char* label;
    std::string value;
};

// While a career session has its data loaded, its units win. Otherwise the units follow the
// language of the open disc, or US when none is open, so figures can be shown without either.
Units shown_units(const App& app, const game::ZvModeSession* session) {
    if (session && session->mode.data) {
        return session->mode.data->units;
    }
    return language_units(app.vfs ? app.vfs->language() : text::Language::US);
}

// A garage car takes its peak from the dealer's reckoning for that very garage entry; any other
// car takes the database summary. An empty result makes render_specs leave the line out.
std::string power_line(const App& app, const PickerCar& car, const data::CarSummary& summary) {
    const game::ZvModeSession* session = game::zv_mode_session();
    const Units units = shown_units(app, session);
    const std::string unit = game::power_unit(units);
    // The index is checked against the garage as it stands now before it is used as a subscript;
    // one past the end falls through to the summary.
    if (session && car.garage_index >= 0 &&
        car.garage_index < static_cast<int>(session->mode.state.garage.size())) {
        const game::PowerPeak peak = session->mode.dealer.power_peak(
            session->mode.state.garage[static_cast<std::size_t>(car.garage_index)]);
        // The peak's engine speed is a number, so "rpm" is added here, while the summary's is text
        // and is used below as it stands.
        return std::to_string(game::display_power(peak.power_ps, units)) + " " + unit + " / " +
               std::to_string(peak.power_rpm) + "rpm";
    }
    // Zero power counts as not known, so the line goes even if the summary has an engine speed.
    if (summary.power_ps == 0) {
        return {};
    }
    std::string line = std::to_string(game::display_power(summary.power_ps, units)) + " " + unit;
    if (const std::string rpm = printable_ascii(summary.power_rpm); !rpm.empty()) {
        line += " / " + rpm;
    }
    return line;
}

// Unlike power, torque does not follow the shown units: 40 with the engine speed text "4400" reads
// "40.0 kgfm / 4400".
std::string torque_line(const data::CarSummary& summary) {
    if (summary.torque_kgfm <= 0) {
        return {};
    }
    std::string line = strprintf("%.1f kgfm", summary.torque_kgfm);
    if (const std::string rpm = printable_ascii(summary.torque_rpm); !rpm.empty()) {
        line += " / " + rpm;
    }
    return line;
}

// The order here is the order on screen. Rows that do not apply get an empty value instead of
// being left out, and render_specs skips them.
std::vector<SpecLine> spec_lines(const App& app, const PickerCar& car,
                                 const data::CarSummary& summary) {
    const std::string car_class =
        car.arcade_label.empty()
            ? car.class_text
            : std::string(game::arcade_class_name(car.car_class)) + ", arcade car";
    return {
        {"Class", car_class},
        {"Year", summary.year != 0 ? std::to_string(summary.year) : ""},
        {"Drive", printable_ascii(summary.drive)},
        {"Power", power_line(app, car, summary)},
        {"Torque", torque_line(summary)},
        {"Weight", summary.weight_kg != 0 ? std::to_string(summary.weight_kg) + " kg" : ""},
        {"Setup", car.garage_index >= 0 ? "garage parts and settings" : ""},
        {"Mod car", car.mod ? "others are offered it" : ""},
    };
}

/// The car's figures, in a column right of the turning car.
void render_specs(App& app, Ui& ui, const data::CarDatabase& database, const PickerCar& car) {
    const data::Car* record = database.car(car.id);
    if (!record) {
        return;
    }
    const data::CarSummary summary = database.summarize(*record);
    float y = 70;
    for (const SpecLine& line : spec_lines(app, car, summary)) {
        // Skipping before y moves closes the gap: without a year, "Drive" is drawn at 97 instead
        // of 124.
        if (line.value.empty()) {
            continue;
        }
        ui.text(512, y, line.label, kGrey);
        // From x 512, a width of 120 ends at 632, just inside the 640 wide screen.
        ui.text(512, y + 11, Ui::clip(line.value, 120), kWhite);
        y += 27;
    }
}

}  // namespace

// Drawing also rebuilds hits_, and taps are answered from the last drawing, so the list is cleared
// before a view fills it.
void CarPicker::render(App& app, Ui& ui) {
    hits_.clear();
    if (car_count() == 0 || !in_cars_ || !has_groups()) {
        const GroupViewFacts facts{.groups = groups_,
                                   .selected = group_,
                                   .car_count = car_count(),
                                   .by_class = by_class_,
                                   .has_classes = has_classes_,
                                   .has_filter = static_cast<bool>(filter_),
                                   .filter_on = filter_on_};
        group_view_.render(app, ui, facts, art_, pointer, hits_);
    } else {
        render_cars(app, ui);
    }
}

// Needs a current group and a current car, which render makes sure of before it comes here.
void CarPicker::render_cars(App& app, Ui& ui) {
    ui.clear();
    // The two gradients meet at y 220, behind the car, and together cover 20 to 344.
    fill_gradient(ui, 0, 20, 640, 200, {30, 34, 48}, {58, 62, 76}, kBands);
    fill_gradient(ui, 0, 220, 640, 124, {40, 42, 52}, {10, 10, 14}, kBands);
    ui.header("CAR SELECT", current_group().label);
    const PickerCar& car = current();
    const bool garage = car.garage_index >= 0;
    const std::vector<PaintInfo> list = paints(app, car);
    // For an empty list last would be -1; the max below keeps clamp's upper bound from falling
    // under its lower one, which std::clamp does not allow.
    const int last = static_cast<int>(list.size()) - 1;
    // A garage car shows the paint it wears. For others paint_ may lie past the end of this car's
    // list: 9 with six paints shows paint 5.
    const int shown_paint = garage ? car.paint : std::clamp(paint_, 0, std::max(last, 0));
    // paints() gives a garage car a single entry, so the highlight is slot 0 while shown_paint
    // keeps the real colour number for the turntable.
    const int highlighted = garage ? 0 : shown_paint;
    turntable_.draw(app, {70, 40, 430, 222}, *db_, car, shown_paint, *art_);
    if (!art_->maker_logo(app, car.maker, {12, 24, 96, 32}, 1)) {
        ui.text(16, 34, title_case(car.maker), kGrey);
    }
    ui.text_big(118, 28, Ui::clip(shown_car_name(car.name), 500), 2, kWhite);
    paint_column_.draw(ui, hits_, paint_slot, list, highlighted, garage, back_focus_);
    const UiRect back_rect{12, 56, 72, 18};
    ui.button(back_rect, by_class_ ? "< Classes" : "< Makers",
              back_focus_ || hovering(pointer, back_rect));
    // The area to tap reaches 4 beyond the drawn button on each side, while the hover highlight
    // keeps to the button itself.
    hits_.add({8, 52, 80, 26}, back_button, 0);
    render_specs(app, ui, *db_, car);
    // The group holds indices into cars, and pos counts within the group, not within all cars.
    strip_.draw(app, ui, *art_, hits_, pointer,
                {.cars = *cars_,
                 .group = current_group().cars,
                 .pos = pos_,
                 .frames = frames_,
                 .cell_kind = car_cell,
                 .arrow_kind = strip_arrow});
    // Passing the shown paint rather than paint_ makes the note speak of the car as it is drawn.
    render_under_strip(ui, shown_paint);
    render_car_footer(ui);
}

// A note that is not empty takes the place of the counter, as both use the same line.
void CarPicker::render_under_strip(Ui& ui, int shown_paint) {
    if (note_) {
        if (const std::string note = note_(car_, shown_paint); !note.empty()) {
            ui.text_center(310, Ui::clip(note, 600), kWarning);
            return;
        }
    }
    // pos_ counts from zero, so the first of 12 cars reads "1 / 12".
    ui.text_center(310, std::to_string(pos_ + 1) + " / " + std::to_string(group_size()), kGrey);
}

void CarPicker::render_car_footer(Ui& ui) {
    std::vector<FooterAction> buttons{{"{Cross}: choose", confirm}};
    if (filter_) {
        buttons.push_back(
            {filter_on_ ? "{Square}: all cars" : "{Square}: allowed only", toggle_filter});
    }
    const std::string level = by_class_ ? "classes" : "makers";
    // With from_groups_ set, back is labelled as the way to the groups; otherwise the groups get a
    // button of their own beside it.
    if (from_groups_) {
        buttons.push_back({"{Triangle}: " + level, back});
    } else {
        buttons.push_back({"{Circle}: " + level, to_groups});
        buttons.push_back({"{Triangle}: back", back});
    }
    footer_actions(ui, "{Left/Right}: car ({L1}/{R1}: x10)   {Up/Down}: paint", buttons, hits_,
                   footer_button, pointer);
}

}  // namespace trov
