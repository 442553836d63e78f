// The Specifications tab: the catalogue's figures of a car, under headings.

#include <optional>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/career/cars/dealer.h"
#include "game/career/zv_mode.h"
#include "game/state/career_texts.h"
#include "screens/database/spec_panel.h"

namespace trov {
namespace {

// Left edge of the tab. The row's label and value columns are offsets from it.
constexpr float kLeft = 246;
constexpr std::size_t kCodeLength = 2;

/// Writes labels and values down the tab, a heading before each group.
struct Rows {
    Ui* ui;
    float x;
    float right;
    // `top` stays fixed and `y` is the next free line. Comparing the two tells whether anything
    // has been drawn yet.
    float top;
    float y;

    // The gap of 4 separates a group from the one above it, so the first heading goes without.
    void heading(std::string_view text) {
        if (y > top) {
            y += 4;
        }
        ui->text(x, y, text, colors::kAccent);
        y += 13;
    }

    // The label is drawn once, on the first line of the value. Each wrapped line moves `y` down by
    // 12, so a value of three lines takes 36 and the next row follows below it.
    void row(std::string_view label, std::string_view value, Color colour = colors::kText) {
        ui->text(x + 6, y, label, colors::kDim);
        // Values start at x + 128, so this width ends them 2 units short of `right`.
        const std::vector<std::string> lines = Ui::wrap(value, right - x - 130);
        for (const std::string& line : lines) {
            ui->text(x + 128, y, line, colour);
            y += 12;
        }
        if (lines.empty()) {
            y += 12;  // an empty value still takes its line
        }
    }
};

// With no aspiration the layout stands alone, without the two trailing spaces the joined form
// would leave.
std::string engine_type(const data::CarSummary& summary) {
    return summary.aspiration.empty() ? summary.layout : summary.layout + "  " + summary.aspiration;
}

// Three decimals per gear in the order of the list, so 3.5 and 2 give "3.500 2.000 ". A car
// without ratios gives an empty text, which `row` still gives a line.
std::string ratios_text(const data::CarSummary& summary) {
    std::string text;
    for (const float ratio : summary.ratios) {
        text += strprintf("%.3f ", ratio);
    }
    return text;
}

// Equal tires are named once; the F and R prefixes appear only when front and rear differ.
std::string tires_text(const data::CarSummary& summary) {
    if (summary.front_tire == summary.rear_tire) {
        return summary.front_tire;
    }
    return "F " + summary.front_tire + ", R " + summary.rear_tire;
}

// The price is shown even for a car flagged as not sold; the flag only adds the note behind it.
// Both are looked up by the car's label.
std::string price_row(const game::ZvMode& mode, const std::string& label) {
    const std::string credits = game::format_credits(mode.dealer.car_price(label));
    const bool not_sold = (mode.dealer.car_flags(label) & game::car_flag::kNotSold) != 0;
    return credits + (not_sold ? " Cr (not for sale)" : " Cr");
}

/// The first two letters of each fitted part's id name, where the name has them before an '_'.
std::string default_parts(const data::CarDatabase& database, const data::Car& car) {
    std::string codes;
    for (const std::uint64_t id : car.parts) {
        // A zero id names no part, so it is skipped before the name lookup.
        if (id == 0) {
            continue;
        }
        const std::string name = database.names.name(id);
        // The size test comes first because it makes index 2 valid. "ab_x" adds "ab ", while
        // "abc_x" has a 'c' at index 2 and adds nothing.
        if (name.size() >= kCodeLength + 1 && name[kCodeLength] == '_') {
            codes += name.substr(0, kCodeLength) + " ";
        }
    }
    return codes;
}

// The rpm figures are strings in the summary and are printed as they stand, hence `c_str()` for
// the printf-style format.
void engine_rows(Rows& rows, const data::CarSummary& summary) {
    rows.heading("Engine");
    rows.row("Type", engine_type(summary));
    rows.row("Displacement", summary.displacement);
    rows.row("Power", strprintf("%u PS at %s", static_cast<unsigned>(summary.power_ps),
                                summary.power_rpm.c_str()));
    rows.row("Torque",
             strprintf("%.1f kgf-m at %s", summary.torque_kgfm, summary.torque_rpm.c_str()));
}

void size_rows(Rows& rows, const data::CarDatabase& database, const data::Car& car,
               const data::CarSummary& summary) {
    rows.heading("Dimensions & Weight");
    rows.row("Dimensions", strprintf("%u x %u x %u mm", static_cast<unsigned>(summary.length_mm),
                                     static_cast<unsigned>(summary.width_mm),
                                     static_cast<unsigned>(summary.height_mm)));
    rows.row("Wheelbase", strprintf("%u mm", static_cast<unsigned>(summary.wheelbase_mm)));
    // Tread is not in the summary. It comes from the body record found through the car's
    // racing_modify part, and without such a record the row is left out.
    const std::optional<data::Body> body =
        database.body(data::part_id(car.parts, data::TableId::racing_modify));
    if (body) {
        rows.row("Tread F/R", strprintf("%u / %u mm", static_cast<unsigned>(body->tread_front_mm),
                                        static_cast<unsigned>(body->tread_rear_mm)));
    }
    rows.row("Weight", strprintf("%u kg (front %u%%)", static_cast<unsigned>(summary.weight_kg),
                                 static_cast<unsigned>(summary.front_weight_pct)));
    // A zero power would divide by zero and a zero weight would show a meaningless 0.00, so the
    // row needs both. 1200 kg and 300 PS give 4.00 kg/PS.
    if (summary.weight_kg != 0 && summary.power_ps != 0) {
        const float ratio = static_cast<float>(summary.weight_kg) / summary.power_ps;
        rows.row("Power/weight", strprintf("%.2f kg/PS", ratio));
    }
}

void drivetrain_rows(Rows& rows, const data::CarSummary& summary) {
    rows.heading("Drivetrain");
    rows.row("Drivetrain", summary.drive);
    rows.row("Gearbox", strprintf("%u-speed, final %.3f", static_cast<unsigned>(summary.gears),
                                  summary.final_drive));
    rows.row("Ratios", ratios_text(summary));
    rows.row("Tires", tires_text(summary));
}

void more_rows(Rows& rows, const data::CarDatabase& database, const PanelCar& shown,
               const data::CarSummary& summary) {
    rows.heading("More");
    rows.row("Maker", shown.maker);
    // Year 0 counts as unknown and gets no row.
    if (summary.year != 0) {
        rows.row("Year", std::to_string(summary.year));
    }
    rows.row("Label", shown.car.label);
    rows.row("Model", summary.model);
    rows.row("Default parts", default_parts(database, shown.car));
}

}  // namespace

// The helpers share one `Rows` by reference, and each continues at the `y` the last one left. The
// order of the calls is therefore the order on the tab. Returns the height used below `top`, plus
// a margin of 4.
float SpecPanel::render_specs(Ui& ui, const PanelSources& sources, const PanelCar& shown,
                              const data::CarSummary& summary, float top) const {
    Rows rows{&ui, kLeft, ui.width - 8, top, top};
    engine_rows(rows, summary);
    size_rows(rows, sources.database, shown.car, summary);
    drivetrain_rows(rows, summary);
    rows.heading("Price");
    rows.row("Price", price_row(sources.mode, shown.car.label));
    rows.heading("Wheels");
    // The stock wheels come ready as text from the sources; the colour alone tells that they are
    // on sale.
    rows.row("Stock wheels", sources.stock_wheels,
             sources.wheels_on_sale ? colors::kGood : colors::kText);
    more_rows(rows, sources.database, shown, summary);
    return rows.y - top + 4;
}

}  // namespace trov
