// The mods screen's details pane: what the selected mod holds and what its cars and wheels
// became. Its car database is loaded once after each change of the mods, never every frame.

#include <cmath>

#include "app/app.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/mod_car.h"
#include "disc/mods/mod_wheel.h"
#include "disc/vfs.h"
#include "mods/screens/loaded_car_line.h"
#include "mods/screens/mods_colors.h"
#include "mods/screens/mods_screen.h"

namespace trov {
namespace {

constexpr std::size_t kDescriptionLines = 4;

std::string with_version(const std::string& name, const std::string& version) {
    return version.empty() ? name : name + " v" + version;
}

std::string file_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A count of zero adds nothing, so the summary names only what the mod has. The words bring their
// own leading space.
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
    // Both kinds of picture share one count: 3 textures and 2 PCSX2 pictures read "5 textures".
    add_count(parts, mod.textures.size() + mod.pcsx2_pictures.size(), " texture", " textures");
    add_count(parts, mod.liveries.size(), " paint or livery", " paints and liveries");
    std::string text = parts.empty() ? "Nothing to load" : join(parts, ", ");
    text += "   priority " + std::to_string(mod.priority);
    // A mod made for other discs gets no such note here, as `write_facts` says that on its own
    // line.
    if (mod.for_this_disc && !mod.enabled) {
        text += "   (off on this disc)";
    }
    return text;
}

/// The last problem the loaders noted for the file, without its path.
std::string problem_of(const std::vector<std::string>& problems, const std::string& path) {
    // The colon and space belong to the match, so a path that is only the beginning of another
    // file's path does not pick up that file's problem.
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

    // `y` is the top of the next line, which needs 8 units: with `bottom` at 200, a line at 192
    // still fits and one at 193 does not.
    bool room() const { return y + 8 <= bottom; }

    void line(std::string_view text, Color colour, float indent = 0, float step = 11) {
        // `y` stays put when a line is dropped, so the lines after it are dropped too and callers
        // can go on writing without checking for room.
        if (!room()) {
            return;
        }
        ui.text(x + indent, y, Ui::clip(text, width - indent), colour);
        y += step;
    }
};

/// The mod's name, maker and the first lines of its description.
void write_heading(PaneLines& lines, const ModInfo& mod) {
    lines.line(with_version(mod.name, mod.version), colors::kAccent);
    if (!mod.author.empty()) {
        lines.line("by " + mod.author, colors::kDim);
    }
    lines.y += 3;
    std::vector<std::string> description = Ui::wrap(mod.description, lines.width);
    // A longer description is cut to four lines. The dots can push the last one past the pane's
    // width, so it is clipped again.
    if (description.size() > kDescriptionLines) {
        description.resize(kDescriptionLines);
        description.back() = Ui::clip(description.back() + "...", lines.width);
    }
    for (const std::string& text : description) {
        lines.line(text, colors::kText);
    }
}

/// What the mod holds, the discs it is for and its folder.
void write_facts(PaneLines& lines, const ModInfo& mod) {
    lines.y += 3;
    lines.line(summary_of(mod), colors::kDim);
    if (mod.discs.empty()) {
        lines.line("For every disc", colors::kDim);
    } else {
        const std::string text = "For " + ModsScreen::discs_text(mod.discs) +
                                 (mod.for_this_disc ? std::string() : " (not this disc)");
        lines.line(text, mod.for_this_disc ? colors::kDim : colors::kBad);
    }
    lines.line("Folder: mods/" + mod.id, colors::kDim);
}

/// The last of the database's mod cars read from that file.
const data::ModCar* mod_car_of(const data::CarDatabase& db, const std::string& path) {
    // The pointer leads into `db.mod_cars` and holds only until the database is loaded again. Null
    // means that no car in the list came from this file.
    const data::ModCar* car = nullptr;
    for (const data::ModCar& candidate : db.mod_cars) {
        if (candidate.definition == path) {
            car = &candidate;
        }
    }
    return car;
}

/// A car that loaded: what it became, then the loaders' warnings about its file.
void write_loaded_car(PaneLines& lines, const data::CarDatabase& db, const data::ModCar& car,
                      const std::string& path) {
    // A mod car that the database does not list gets a default summary, so its line is still
    // written, with empty values.
    const data::Car* listed = db.car(car.label);
    const data::CarSummary summary = listed ? db.summarize(*listed) : data::CarSummary{};
    const std::string text = loaded_car_line(summary, car);
    lines.line(text, colors::kGood, 8);
    for (const std::string& warning : db.mod_warnings) {
        // The path and the two characters after it are cut off, leaving only the warning's own
        // text.
        if (warning.starts_with(path + ": ")) {
            lines.line(warning.substr(path.size() + 2), colors::kAccent, 16);
        }
    }
}

/// One car file of the mod: what it became when the database loaded (`loaded`), else its name.
void write_car(PaneLines& lines, const data::CarDatabase& db, bool loaded, const std::string& path,
               bool on) {
    const data::ModCar* car = mod_car_of(db, path);
    // A car found in a loaded database gets its full line. Without one, a noted problem comes
    // first, in the warning colour; failing that, a mod that is on must have lost the car to
    // another mod, and one that is off shows just the file name. If the database did not load, the
    // name is all there is to show.
    if (loaded && car) {
        write_loaded_car(lines, db, *car, path);
    } else if (loaded) {
        const std::string error = problem_of(db.mod_problems, path);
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

/// One wheel file of the mod: what it became among the disc's wheels.
void write_wheel(PaneLines& lines, const std::vector<ModWheelDef>& wheels,
                 const std::string& path) {
    const ModWheelDef* wheel = nullptr;
    for (const ModWheelDef& candidate : wheels) {
        // The search runs to the end, so the last definition with this path is the one shown.
        if (candidate.path == path) {
            wheel = &candidate;
        }
    }
    // No definition has this path, as when no disc is open and the list is empty, so only the
    // file's name is known.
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

/// The mod's car files under their heading.
void write_cars(PaneLines& lines, const ModInfo& mod, const data::CarDatabase& db, bool loaded,
                bool on) {
    lines.y += 5;
    if (lines.room()) {
        lines.line(on ? "Cars" : "Cars (the mod is off)", colors::kText, 0, 12);
    }
    for (const std::string& path : mod.cars) {
        write_car(lines, db, loaded, path, on);
    }
}

void write_wheels(PaneLines& lines, const ModInfo& mod, const Vfs* vfs, bool on) {
    lines.y += 5;
    lines.line(on ? "Wheels" : "Wheels (the mod is off)", colors::kText, 0, 12);
    // The list is held here for the whole loop because `write_wheel` points into it while it
    // writes each line.
    const std::vector<ModWheelDef> wheels = vfs ? vfs->wheel_defs() : std::vector<ModWheelDef>();
    for (const std::string& path : mod.wheels) {
        write_wheel(lines, wheels, path);
    }
}

}  // namespace

void ModsScreen::render_details(App& app, Ui& ui, const ModInfo& mod) {
    const UiRect& pane = details_box_;
    const bool t = ui.touch;
    ui.fill_round(pane.x, pane.y, pane.w, pane.h, 5, mods_colors::kPane);
    const float bh = t ? 32.0f : 20.0f;
    // The button is placed before the text because its top edge limits the lines. Without touch it
    // starts 20 + 8 = 28 units above the pane's lower edge, and the text ends 6 units higher, at
    // 34.
    remove_box_ = {pane.x + 10, pane.y + pane.h - bh - 8,
                   (t ? 36.0f : 28.0f) + std::ceil(Ui::text_width("Remove")), bh};
    PaneLines lines{ui, pane.x + 10, pane.w - 20, pane.y + 8, remove_box_.y - 6};
    write_heading(lines, mod);
    write_facts(lines, mod);
    // Both conditions are needed: a mod enabled in the settings but made for other discs counts as
    // off in the headings below.
    const bool on = mod.enabled && mod.for_this_disc;
    // The database is loaded only for a mod that has cars, so selecting one with just textures or
    // wheels does not cost a load.
    if (!mod.cars.empty()) {
        load_details(app);
        write_cars(lines, mod, details_db_, details_ok_, on);
    }
    // This counts the 5 units of space that `write_wheels` adds and the 8 of its heading, so the
    // section is left out whole when not even the heading fits.
    if (!mod.wheels.empty() && lines.y + 5 + 8 <= lines.bottom) {
        write_wheels(lines, mod, app.vfs.get(), on);
    }
    ui.button(remove_box_, "Remove", held(kRemove));
}

// The flag is set before the load and stays set if the load fails, so a failure is not repeated
// each frame; `details_ok_` keeps the outcome. Without a disc the flag stays clear and a later
// call tries again. Whatever changes the mods has to clear it, as `installed` does.
void ModsScreen::load_details(App& app) {
    if (!details_loaded_ && app.vfs) {
        details_loaded_ = true;
        details_ok_ = details_db_.try_load(*app.vfs);
    }
}

}  // namespace trov
