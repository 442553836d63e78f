// The mods screen's details pane: what the selected mod holds and what its cars and wheels
// became. Its car database is loaded once after each change of the mods, never every frame.

#include <cmath>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/strings.h"
#include "data/mod_car.h"
#include "disc/mods/mod_wheel.h"
#include "disc/vfs.h"
#include "mods/screens/mods_colors.h"
#include "mods/screens/mods_screen.h"
#include "text/codec.h"

namespace trov {
namespace {

constexpr double kPsPerKw = 1.35962;
constexpr std::size_t kDescriptionLines = 4;

std::string with_version(const std::string& name, const std::string& version) {
    return version.empty() ? name : name + " v" + version;
}

std::string file_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void add_count(std::vector<std::string>& parts, std::size_t count, const char* one,
               const char* many) {
    if (count != 0) {
        parts.push_back(std::to_string(count) + (count == 1 ? one : many));
    }
}

std::string summary_of(const ModInfo& mod) {
    std::vector<std::string> parts;
    add_count(parts, mod.files.size(), " game file", " game files");
    add_count(parts, mod.cars.size(), " car", " cars");
    add_count(parts, mod.makers.size(), " maker", " makers");
    add_count(parts, mod.wheels.size(), " wheel", " wheels");
    add_count(parts, mod.textures.size() + mod.pcsx2_pictures.size(), " texture", " textures");
    add_count(parts, mod.liveries.size(), " paint or livery", " paints and liveries");
    std::string text = parts.empty() ? "Nothing to load" : join(parts, ", ");
    text += "   priority " + std::to_string(mod.priority);
    if (mod.for_this_disc && !mod.enabled) {
        text += "   (off on this disc)";
    }
    return text;
}

/// The last problem the loaders noted for the file, without its path.
std::string problem_of(const std::vector<std::string>& problems, const std::string& path) {
    const std::string lead = path + ": ";
    std::string found;
    for (const std::string& problem : problems) {
        if (problem.starts_with(lead)) {
            found = problem.substr(lead.size());
        }
    }
    return found;
}

/// Lines down the pane, each drawn only while it fits above the Remove button.
struct PaneLines {
    Ui& ui;
    float x;
    float width;
    float y;
    float bottom;

    bool room() const { return y + 8 <= bottom; }

    void line(std::string_view text, Color colour, float indent = 0, float step = 11) {
        if (!room()) {
            return;
        }
        ui.text(x + indent, y, Ui::clip(text, width - indent), colour);
        y += step;
    }
};

}  // namespace

void ModsScreen::render_details(App& app, Ui& ui, const ModInfo& mod) {
    const UiRect& pane = details_box_;
    const bool t = ui.touch;
    ui.fill_round(pane.x, pane.y, pane.w, pane.h, 5, mods_colors::kPane);
    const float bh = t ? 32.0f : 20.0f;
    remove_box_ = {pane.x + 10, pane.y + pane.h - bh - 8,
                   (t ? 36.0f : 28.0f) + std::ceil(Ui::text_width("Remove")), bh};
    PaneLines lines{ui, pane.x + 10, pane.w - 20, pane.y + 8, remove_box_.y - 6};
    lines.line(with_version(mod.name, mod.version), colors::kAccent);
    if (!mod.author.empty()) {
        lines.line("by " + mod.author, colors::kDim);
    }
    lines.y += 3;
    std::vector<std::string> description = Ui::wrap(mod.description, lines.width);
    if (description.size() > kDescriptionLines) {
        description.resize(kDescriptionLines);
        description.back() = Ui::clip(description.back() + "...", lines.width);
    }
    for (const std::string& text : description) {
        lines.line(text, colors::kText);
    }
    lines.y += 3;
    lines.line(summary_of(mod), colors::kDim);
    if (mod.discs.empty()) {
        lines.line("For every disc", colors::kDim);
    } else {
        const std::string text = "For " + discs_text(mod.discs) +
                                 (mod.for_this_disc ? std::string() : " (not this disc)");
        lines.line(text, mod.for_this_disc ? colors::kDim : colors::kBad);
    }
    lines.line("Folder: mods/" + mod.id, colors::kDim);
    const bool on = mod.enabled && mod.for_this_disc;
    if (!mod.cars.empty()) {
        if (!details_loaded_ && app.vfs) {
            details_loaded_ = true;
            details_ok_ = details_db_.try_load(*app.vfs);
        }
        lines.y += 5;
        if (lines.room()) {
            lines.line(on ? "Cars" : "Cars (the mod is off)", colors::kText, 0, 12);
        }
        for (const std::string& path : mod.cars) {
            const data::ModCar* car = nullptr;
            for (const data::ModCar& candidate : details_db_.mod_cars) {
                if (candidate.definition == path) {
                    car = &candidate;
                }
            }
            if (details_ok_ && car) {
                const data::Car* listed = details_db_.car(car->label);
                const data::CarSummary summary =
                    listed ? details_db_.summarize(*listed) : data::CarSummary{};
                std::string text = strprintf(
                    "%s %s %u, %s%s %.0f kW %u kg, shell %s",
                    text::game_text_to_utf8(summary.maker).c_str(),
                    text::game_text_to_utf8(summary.name).c_str(), unsigned{summary.year},
                    summary.drive.c_str(), car->electric ? " EV" : "", summary.power_ps / kPsPerKw,
                    unsigned{summary.weight_kg}, car->donor.c_str());
                text.resize(std::min<std::size_t>(text.size(), 199));
                lines.line(text, colors::kGood, 8);
                for (const std::string& warning : details_db_.mod_warnings) {
                    if (warning.starts_with(path + ": ")) {
                        lines.line(warning.substr(path.size() + 2), colors::kAccent, 16);
                    }
                }
            } else if (details_ok_) {
                const std::string error = problem_of(details_db_.mod_problems, path);
                if (!error.empty()) {
                    lines.line(file_name(path) + ": " + error, colors::kBad, 8);
                } else {
                    lines.line(on ? file_name(path) + ": replaced by another mod" : file_name(path),
                               colors::kDim, 8);
                }
            } else {
                lines.line(file_name(path), colors::kDim, 8);
            }
        }
    }
    if (!mod.wheels.empty() && lines.y + 5 + 8 <= lines.bottom) {
        lines.y += 5;
        lines.line(on ? "Wheels" : "Wheels (the mod is off)", colors::kText, 0, 12);
        const std::vector<ModWheelDef> wheels =
            app.vfs ? app.vfs->wheel_defs() : std::vector<ModWheelDef>();
        for (const std::string& path : mod.wheels) {
            const ModWheelDef* wheel = nullptr;
            for (const ModWheelDef& candidate : wheels) {
                if (candidate.path == path) {
                    wheel = &candidate;
                }
            }
            if (!wheel) {
                lines.line(file_name(path), colors::kDim, 8);
            } else if (!wheel->error.empty()) {
                lines.line(file_name(path) + ": " + wheel->error, colors::kBad, 8);
            } else {
                lines.line(wheel->label + (wheel->for_sale ? ", at the wheel shop: " + wheel->brand
                                                           : std::string(", for mod cars only")),
                           colors::kGood, 8);
            }
        }
    }
    ui.button(remove_box_, "Remove", held(kRemove));
}

}  // namespace trov
