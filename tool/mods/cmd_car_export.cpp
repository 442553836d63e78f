// `car-export`: disc cars as a mod that another disc loads.

#include <cstdio>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "mods/export/car_export.h"
#include "tool/command.h"
#include "tool/outputs.h"

namespace trov::tool {
namespace {

// Reads the words after the label and the folder. Gives nullopt, with the message already printed,
// at the first unknown word, so the caller just returns. "--shop=auto" is accepted but assigns
// nothing, which leaves the default of ExportOptions in place.
std::optional<data::ExportOptions> export_options(const Args& args) {
    data::ExportOptions options;
    for (std::size_t at = 2; at < args.size(); ++at) {
        if (args[at] == "--shop=fill") {
            options.shop = data::ExportOptions::Shop::Fill;
        } else if (args[at] == "--shop=keep") {
            options.shop = data::ExportOptions::Shop::Keep;
        } else if (args[at] != "--shop=auto") {
            std::fprintf(stderr, "unknown option %s\n", args[at].c_str());
            return std::nullopt;
        }
    }
    return options;
}

// A single label passes through unchecked; if it cannot be exported, export_car's error is what
// reports it. "all" leaves out the cars that the database finds among its mod cars, so just the
// disc's own are listed.
std::vector<std::string> labels_to_export(const data::CarDatabase& db, const std::string& which) {
    if (which != "all") {
        return {which};
    }
    std::vector<std::string> labels;
    for (const data::Car& car : db.cars) {
        if (!db.mod_car(car.label)) {
            labels.push_back(car.label);
        }
    }
    return labels;
}

void print_export(const std::string& label, const data::CarExport& result) {
    std::printf("%s -> %s (%zu files)\n", label.c_str(), shown(result.id).c_str(),
                result.files.size());
    for (const std::string& note : result.notes) {
        std::printf("  note: %s\n", shown(note).c_str());
    }
    // An empty donor means that there is no shop line to print.
    if (!result.shop_donor.empty()) {
        std::printf("  shop: %d parts from %s\n", result.shop_parts,
                    shown(result.shop_donor).c_str());
    }
}

// Exports the chosen cars one by one into a single mod folder. What concerns the whole run, such
// as the database, the folder and the options, is settled first and ends it with 1; after that a
// failing car is reported and counted, and the next one is tried.
int export_cars(Disc& disc, const Args& args) {
    const Vfs vfs(&disc.volume());
    data::CarDatabase db;
    if (!db.try_load(vfs)) {
        std::fprintf(stderr, "car database: %s\n", shown(db.player_error()).c_str());
        return 1;
    }
    const std::string disc_key = vfs.disc_key();
    // The folder name comes from the disc key alone, so later runs with the same disc and mods
    // folder add to the same mod.
    const std::string mod_dir = args[1] + "/" + data::export_mod_id(disc_key);
    // A mod folder that is there is added to; each car joins it whole, or not at all.
    if (std::string refusal; !may_write_in_data_folder(mod_dir, &refusal)) {
        std::fprintf(stderr, "failed to write %s: %s\n", mod_dir.c_str(), refusal.c_str());
        return 1;
    }
    const std::optional<data::ExportOptions> options = export_options(args);
    if (!options) {
        return 1;
    }
    const std::string source = data::export_source(disc.info());
    const std::vector<std::string> labels = labels_to_export(db, args[0]);
    std::size_t failures = 0;
    for (const std::string& label : labels) {
        // A fresh string for each car keeps one car's message from showing up under another.
        std::string error;
        const std::optional<data::CarExport> result =
            data::export_car(db, vfs.reader(), label, mod_dir, disc_key, source, &error, *options);
        if (result) {
            print_export(label, *result);
        } else {
            std::fprintf(stderr, "%s: %s\n", label.c_str(), shown(error).c_str());
            ++failures;
        }
    }
    // With 10 labels and 2 failures this prints 8.
    std::printf("%zu exported to %s\n", labels.size() - failures, mod_dir.c_str());
    // An exit status keeps only its low eight bits, so 256 failures must not read as success.
    return static_cast<int>(std::min<std::size_t>(failures, 255));
}

// Both the 2 and the write index 1 follow the usage order: args[0] is the label, args[1] the mods
// folder that is written to.
const Registration kCommands({
    {"car-export", "<label | all> <mods dir> [--shop=auto|fill|keep]",
     "export disc cars as a mod another disc loads; each car joins the mod whole once it is done",
     2, export_cars, FileWords::writes({1})},
});

}  // namespace
}  // namespace trov::tool
