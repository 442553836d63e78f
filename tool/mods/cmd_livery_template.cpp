// `livery-template`: the kit for painting a new livery of one car: canvases, guides, livery.ini.

#include <cstdio>

#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "mods/liveries/livery_template.h"
#include "tool/command.h"
#include "video/png.h"

namespace trov::tool {
namespace {

// These defaults hold when an option is left out; an empty mods means that no mods folder was
// given, which only a "mod:" car needs.
struct TemplateOptions {
    int paint = 0;
    int scale = 4;
    std::string mods;
};

// Starts after the car and the output folder. The substr lengths are those of the prefixes: 8 for
// "--paint=" and "--scale=", 7 for "--mods=", so "--scale=2" hands "2" to leading_int. When an
// option is repeated, the last one counts.
TemplateOptions template_options(const Args& args) {
    TemplateOptions options;
    for (std::size_t at = 2; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg.starts_with("--paint=")) {
            options.paint = leading_int(arg.substr(8));
        } else if (arg.starts_with("--scale=")) {
            options.scale = leading_int(arg.substr(8));
        } else if (arg.starts_with("--mods=")) {
            options.mods = arg.substr(7);
        } else {
            throw FormatError("unknown option " + arg);
        }
    }
    return options;
}

/// The template's folder, and the mods folder that a mod car is read from.
NamedFiles template_files(const Args& args) {
    // Runs the full option parser, so an unknown option throws from here as well as from
    // livery_template.
    const std::string mods = template_options(args).mods;
    return {.reads = mods.empty() ? Args{} : Args{mods}, .writes = {args[1]}};
}

// Fails in two ways: a missing mods folder or an unreadable database throws, while a template that
// cannot be made comes back empty with the reason in error.
std::optional<race::LiveryTemplate> mod_car_template(const Disc& disc, const std::string& key,
                                                     const TemplateOptions& options,
                                                     std::string* error) {
    if (options.mods.empty()) {
        throw FormatError("a mod car needs --mods=<mods folder>");
    }
    Vfs vfs(&disc.volume());
    // The scan must come before try_load, which builds the database from what vfs holds by then;
    // otherwise the mod's cars would not be in it.
    vfs.scan_mods(options.mods, nullptr);
    data::CarDatabase db;
    if (!db.try_load(vfs)) {
        throw FormatError(db.player_error());
    }
    // Problems with mods are printed but do not stop the template.
    for (const std::string& problem : db.mod_problems) {
        std::printf("%s\n", shown(problem).c_str());
    }
    return race::make_livery_template(vfs, db, key, options.paint, options.scale, error);
}

bool save_picture(const std::string& path, const race::LiveryTemplate::Picture& picture) {
    return save(path, video::encode_png(picture.width, picture.height, picture.pixels));
}

int livery_template(Disc& disc, const Args& args) {
    const TemplateOptions options = template_options(args);
    const std::string& car = args[0];
    const std::string& out = args[1];
    std::string error;
    std::optional<race::LiveryTemplate> made;
    // The "mod:" prefix picks the source. "mod:x" goes through the mods folder with its prefix
    // still on, while a plain "x" is read straight from cars/day/x on the disc, without a
    // database.
    if (car.starts_with("mod:")) {
        made = mod_car_template(disc, car, options, &error);
    } else {
        const Bytes bytes = read_needed(disc.volume(), "cars/day/" + car);
        made = race::make_livery_template(bytes, car, options.paint, options.scale, &error);
    }
    if (!made) {
        std::printf("%s\n", shown(error).c_str());
        return 1;
    }
    bool ok = save(out + "/livery.ini", made->ini);
    std::size_t recoloured = 0;
    for (const race::LiveryTemplate::Picture& canvas : made->canvases) {
        // The save stands before "&& ok" so that it runs even after an earlier failure; the other
        // way round, one bad write would skip all the pictures after it.
        ok = save_picture(out + "/" + canvas.name, canvas) && ok;
        // Adds the flag as a number, so a canvas that has it set counts one.
        recoloured += canvas.body;
    }
    for (const race::LiveryTemplate::Picture& guide : made->guides) {
        ok = save_picture(out + "/guides/" + guide.name, guide) && ok;
    }
    std::printf("%s in paint %d: %zu canvases (%zu the paints recolour), guides in guides/\n",
                car.c_str(), options.paint, made->canvases.size(), recoloured);
    // The line above is printed either way; the exit status tells whether all the files were
    // saved.
    return ok ? 0 : 1;
}

const Registration kCommands({
    {"livery-template",
     "<model | mod:label> <outdir> [--paint=N] [--scale=4] [--mods=<mods folder>]",
     "write a livery template for a car from this disc, or a mod car (canvases, guides, "
     "livery.ini)",
     2, livery_template, FileWords(template_files)},
});

}  // namespace
}  // namespace trov::tool
