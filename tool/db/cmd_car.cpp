// `car`: one car's catalogue figures.

#include <cstdio>

#include "tool/command.h"
#include "tool/db/open_database.h"

namespace trov::tool {
namespace {

using data::TableId;

// The shop rows are printed in this order; a table not listed here gets no row.
constexpr TableId kShopTables[] = {
    TableId::lightweight,
    TableId::port_polish,
    TableId::engine_balance,
    TableId::displacement,
    TableId::computer,
    TableId::na_tune,
    TableId::turbine_kit,
    TableId::flywheel,
    TableId::clutch,
    TableId::propeller_shaft,
    TableId::gear,
    TableId::suspension,
    TableId::intercooler,
    TableId::muffler,
    TableId::lsd,
    TableId::brake,
    TableId::brake_controller,
    TableId::front_tire,
};

void print_summary(const data::Car& car, const data::CarSummary& summary) {
    std::printf("%s  [%s, model %s]\n%s %u, %u Cr\n", shown(summary.name).c_str(),
                shown(car.label).c_str(), shown(summary.model).c_str(),
                shown(summary.maker).c_str(), summary.year, summary.price);
    std::printf("Engine   %s %s %s, %u PS @ %s, %.1f kgfm @ %s\n", shown(summary.layout).c_str(),
                shown(summary.aspiration).c_str(), shown(summary.displacement).c_str(),
                summary.power_ps, shown(summary.power_rpm).c_str(), summary.torque_kgfm,
                shown(summary.torque_rpm).c_str());
    std::printf("Body     %u kg, %u x %u x %u mm, wheelbase %u mm, front %u%%, %s\n",
                summary.weight_kg, summary.length_mm, summary.width_mm, summary.height_mm,
                summary.wheelbase_mm, summary.front_weight_pct, shown(summary.drive).c_str());
    std::printf("Gearbox  %u speed, final %.3f:", summary.gears, summary.final_drive);
    // Prints as many ratios as the summary holds; the gear count before them is a separate field
    // and does not bound the loop.
    for (const float ratio : summary.ratios) {
        std::printf(" %.3f", ratio);
    }
    std::printf("\nTires    F %s / R %s\n", shown(summary.front_tire).c_str(),
                shown(summary.rear_tire).c_str());
}

// Prints the torque curve and sound of the engine the car is fitted with. Without an engine record
// it prints nothing, and the parts list still follows.
void print_curve(const data::CarDatabase& db, const data::Car& car) {
    const auto fitted = [&](TableId table) { return part_id(car.parts, table); };
    const std::optional<data::Engine> engine = db.engine(fitted(TableId::engine));
    if (!engine) {
        return;
    }
    std::printf("Curve   ");
    // Pairs the two lists by index, so there must be a torque for each engine speed.
    for (std::size_t i = 0; i < engine->curve_rpm.size(); ++i) {
        std::printf(" %u:%.1f", engine->curve_rpm[i], engine->curve_torque[i]);
    }
    // The sound is picked from three fitted parts together, so the same engine can give another
    // result with a different muffler or turbine kit.
    const data::EngineSoundPick sound = db.engine_sound(
        fitted(TableId::engine), fitted(TableId::muffler), fitted(TableId::turbine_kit));
    // This peak is worked out from the curve, while print_summary() shows the catalogue's power
    // figure; the two can be compared in the output.
    std::printf("\n         peak %.1f PS from curve, scale byte %u, sound %05u variant %u\n",
                engine->curve_peak_ps(), engine->b42_scale, sound.sound_id, sound.variant);
}

// Lists first the parts the car has fitted, by name, then what each shop table offers for its
// label, as stage and price.
void print_parts(const data::CarDatabase& db, const data::Car& car) {
    std::printf("Parts   ");
    for (const std::uint64_t id : car.parts) {
        // An id of 0 marks a place with no part.
        if (id != 0) {
            std::printf(" %s", shown(db.names.name(id)).c_str());
        }
    }
    std::printf("\n");
    for (const TableId table : kShopTables) {
        const std::vector<data::PartInfo> parts = db.parts_for(table, car.label);
        // A table that offers this car nothing is left out, so a missing row means no parts.
        if (parts.empty()) {
            continue;
        }
        std::printf("  %-16s", table_name(table));
        for (const data::PartInfo& part : parts) {
            std::printf(" [%u] %u Cr", part.stage, part.price);
        }
        std::printf("\n");
    }
}

int print_car(Disc& disc, const Args& args) {
    const data::CarDatabase db = open_database(disc, args);
    // The label is tried before the model name, so a word that fits both selects the car by label.
    // The pointer comes from `db`, which therefore stays alive until the printing is done.
    const data::Car* car = db.car(args[0]) ? db.car(args[0]) : db.car_by_model(args[0]);
    if (!car) {
        // The message goes to stderr with a result of 1, which keeps it out of the listing on
        // stdout.
        std::fprintf(stderr, "no car '%s'\n", args[0].c_str());
        return 1;
    }
    print_summary(*car, readable_summary(db, *car, load_jis(disc.volume())));
    print_curve(db, *car);
    print_parts(db, *car);
    return 0;
}

// The 1 matches print_car(), which reads args[0] without a test and passes the full list to
// open_database().
const Registration kCommands({
    {"car", "<label|model> [_us|_eu|jp]", "print a car's catalogue specs", 1, print_car,
     FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
