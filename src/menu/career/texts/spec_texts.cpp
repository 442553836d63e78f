/*
 * Answers widgets whose names start with spec_ or car_ with the figures of one car. spec_text
 * finds that car through sheet_of, then asks built_text, part_text and summary_text in turn until
 * one of them answers. Only the figures of built_text need the car's simulation spec, so build
 * runs for those alone, while the others come from part records or the catalogue summary. An empty
 * optional passes the widget on, whereas a "-" is an answer and ends the search.
 */
#include "core/bytes/format_error.h"
#include "core/ee/float.h"
#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/figures/power_figures.h"
#include "menu/career/texts/widget_text_parts.h"
#include "menu/career/zv_mode_session.h"
#include "sim/spec/car_spec.h"

// A car's specification sheet on the dealer's and the garage's pages: the catalogue's figures,
// and those worked out from the car as built, in the console's float arithmetic where the
// console rounds its own way.

namespace trov::game::zv_menu {
namespace {

// The factors are given as bit patterns so that each is one exact single-precision value, with no
// decimal conversion in between.
constexpr ee::F kTen = ee::bits(0x41200000);         // 10
constexpr ee::F kTenth = ee::bits(0x3DCCCCCD);       // 0.1
constexpr ee::F kThousand = ee::bits(0x447A0000);    // 1000
constexpr ee::F kFootPounds = ee::bits(0x40E773EB);  // 7.2329 ft.lb per kgf.m
constexpr double kMetresPerMile = 1609.344;
constexpr const char* kNoFigure = "-";

/// The car a sheet describes, and what it is built from.
struct Sheet {
    // Non-null in each sheet that sheet_of returns.
    const data::Car* car = nullptr;
    const GarageCar* garage = nullptr;  ///< the shown car on a garage page
    // Empty until build has run, and still empty when the spec could not be built; the peak means
    // something only when this is set.
    std::optional<sim::CarSpec> spec;
    PowerPeak peak;

    // A garage car's own parts take the place of the catalogue's, so changed parts show on its
    // sheet.
    const data::PartIds& parts() const { return garage ? garage->parts : car->parts; }
};

// Picks the shown car on a garage page and the dealer's car elsewhere. garage_car_page is true
// only with a shown car, which is what makes reading its code valid. A label the catalogue lacks
// gives no sheet, and then spec_text answers nothing.
std::optional<Sheet> sheet_of(const TextAsk& ask) {
    Sheet sheet;
    const bool garage = ask.garage_car_page();
    const std::string& label = garage ? ask.shown->code : ask.session.dealer_car;
    sheet.car = ask.data.car(label);
    if (!sheet.car) {
        return std::nullopt;
    }
    // Off the garage pages this stays null even when a garage car is selected, so the sheet
    // describes the catalogue car.
    sheet.garage = garage ? ask.shown : nullptr;
    return sheet;
}

/// The car as built, with its power peak; only the figures worked out from it need this.
void build(const TextAsk& ask, Sheet& sheet) {
    sheet.spec = sheet.garage ? ask.mode.dealer.car_spec(*sheet.garage, nullptr)
                              : sim::build_car_spec(ask.data, sheet.car->label, nullptr);
    if (sheet.spec) {
        // The condition of a garage car scales its engine; a catalogue car has none and counts at
        // the full 1.0.
        const float factor = sheet.garage ? game::engine_factor(sheet.garage->condition) : 1.0f;
        sheet.peak = spec_power_peak(*sheet.spec, factor);
    }
}

std::string peak_text(const TextAsk& ask, const PowerPeak& peak) {
    return ask.mode.dealer.power_text(peak.power_ps, "") + "/" + std::to_string(peak.power_rpm) +
           "rpm";
}

std::string torque_text(const TextAsk& ask, const PowerPeak& peak) {
    ee::F torque = ee::from_host(peak.torque_kgfm) * kTen;
    if (ask.data.units.foot_pounds) {
        torque = torque * kFootPounds;
    }
    // Going through an integer of tenths fixes the one decimal before formatting: 20 kgf.m becomes
    // 200, then 20.0.
    const ee::F shown = ee::F(ee::to_int(torque)) * kTenth;
    return strprintf("%.1f%s/%drpm", static_cast<double>(ee::to_host(shown)),
                     torque_unit(ask.data.units), peak.torque_rpm);
}

/// The spec's weight over a figure, to three decimals; `tenth` scales the quotient first.
std::string weight_ratio(const sim::CarSpec& spec, int divisor, bool tenth) {
    // Guards the division below; a car with no power or torque figure gets the dash.
    if (divisor <= 0) {
        return kNoFigure;
    }
    ee::F ratio = ee::F(static_cast<std::int32_t>(spec.weight)) / ee::F(divisor);
    if (tenth) {
        ratio = ratio * kTenth;
    }
    const std::int32_t w = ee::to_int(ratio * kThousand);
    // The ratio is split as whole thousandths, so 1250 over 200 gives 6.25, then 6250, then
    // "6.250". The zero padding matters: 4050 must read "4.050", not "4.50".
    return strprintf("%d.%03d", w / 1000, w % 1000);
}

int torque_as_power(const TextAsk& ask, const PowerPeak& peak) {
    const ee::F torque = ee::from_host(peak.torque_kgfm) * kTen;
    return display_power(ee::to_host(torque), ask.data.units);
}

// Answers the figures that need the built car. The list of names comes first because building is
// the costly step, and each name in it must have a branch below: one without would fall through to
// the torque ratio at the end.
Text built_text(const TextAsk& ask, Sheet& sheet) {
    const std::string_view widget = ask.widget;
    const bool built = widget == "car_max_power" || widget == "spec_max_power_real" ||
                       widget == "spec_weight" || widget == "spec_max_torque_real" ||
                       widget == "spec_p_w_ratio" || widget == "spec_p_w_ratio_real" ||
                       widget == "spec_t_w_ratio" || widget == "spec_t_w_ratio_real";
    if (!built) {
        return std::nullopt;
    }
    build(ask, sheet);
    // A failed build still answers with a dash, so part_text and summary_text are not asked for
    // these names.
    if (!sheet.spec) {
        return std::string(kNoFigure);
    }
    if (widget == "car_max_power" || widget == "spec_max_power_real") {
        return peak_text(ask, sheet.peak);
    }
    if (widget == "spec_weight") {
        return number_text("%.0f kg", sheet.spec->weight);
    }
    if (widget == "spec_max_torque_real") {
        return torque_text(ask, sheet.peak);
    }
    // The prefix covers both spec_p_w_ratio and spec_p_w_ratio_real, which therefore show the same
    // text.
    if (widget.starts_with("spec_p_w")) {
        return weight_ratio(*sheet.spec, display_power(sheet.peak.power_ps, ask.data.units), false);
    }
    return weight_ratio(*sheet.spec, torque_as_power(ask, sheet.peak), true);
}

// Turns the FormatError of a body lookup into an empty result, so one bad or absent record costs a
// dash in the tread lines and not the whole page. Other exceptions pass through.
std::optional<data::Body> body_of(const ZvData& data, const data::PartIds& parts) {
    try {
        return data.body(data::part_id(parts, data::TableId::racing_modify));
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

Text part_text(const TextAsk& ask, const Sheet& sheet) {
    const std::string_view widget = ask.widget;
    const std::uint64_t engine = data::part_id(sheet.parts(), data::TableId::engine);
    if (widget == "spec_max_torque") {
        const std::string text = catalog_torque_text(ask.data, engine, ask.data.units);
        // A missing torque text becomes one space, so this answer is never an empty string.
        return text.empty() ? std::string(" ") : text;
    }
    if (widget == "spec_displacement" || widget == "spec_displacement_real") {
        const std::optional<data::Engine> record = ask.data.engine(engine);
        return record ? record->displacement : std::string(kNoFigure);
    }
    if (widget == "spec_tread_f" || widget == "spec_tread_r") {
        const std::optional<data::Body> body = body_of(ask.data, sheet.parts());
        if (!body) {
            return std::string(kNoFigure);
        }
        return number_text("%.0f mm",
                           widget == "spec_tread_f" ? body->tread_front_mm : body->tread_rear_mm);
    }
    return std::nullopt;
}

// Last of the three sources. The summary is made before the name is tested, so an unknown spec_ or
// car_ name also pays for it before getting no answer.
Text summary_text(const TextAsk& ask, const Sheet& sheet) {
    const std::string_view widget = ask.widget;
    const data::CarSummary summary = ask.data.summarize(*sheet.car);
    if (widget == "spec_max_power") {
        // The summary holds its engine speed as text, which is joined as it stands, unlike the
        // number in peak_text.
        return ask.mode.dealer.power_text(summary.power_ps, "") + "/" + summary.power_rpm;
    }
    if (widget == "spec_height" || widget == "spec_length" || widget == "spec_width" ||
        widget == "spec_wheel_base") {
        const std::uint16_t mm = widget == "spec_height"   ? summary.height_mm
                                 : widget == "spec_length" ? summary.length_mm
                                 : widget == "spec_width"  ? summary.width_mm
                                                           : summary.wheelbase_mm;
        return number_text("%.0f mm", mm);
    }
    if (widget == "spec_drive_type" || widget == "car_drive_type") {
        return summary.drive;
    }
    if (widget == "spec_engine_type") {
        return summary.layout;
    }
    if (widget == "spec_aspiration") {
        return summary.aspiration;
    }
    return std::nullopt;
}

// The stored distance is in metres: 16093.44 reads "10.0miles" or "16.1 km". With no shown car it
// reads as zero.
std::string distance_text(const TextAsk& ask) {
    const double metres = ask.shown ? ask.shown->condition.distance : 0.0;
    return ask.miles ? number_text("%.1fmiles", metres / kMetresPerMile)
                     : number_text("%.1f km", metres / 1000);
}

}  // namespace

Text spec_text(const TextAsk& ask) {
    if (!ask.widget.starts_with("spec_") && !ask.widget.starts_with("car_")) {
        return std::nullopt;
    }
    std::optional<Sheet> sheet = sheet_of(ask);
    if (!sheet) {
        return std::nullopt;
    }
    // Answered before the other groups because it needs no built car, yet after sheet_of, so a car
    // unknown to the catalogue shows no distance either.
    if (ask.widget == "car_kilometrage") {
        return distance_text(ask);
    }
    if (Text text = built_text(ask, *sheet)) {
        return text;
    }
    if (Text text = part_text(ask, *sheet)) {
        return text;
    }
    return summary_text(ask, *sheet);
}

}  // namespace trov::game::zv_menu
