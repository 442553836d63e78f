/*
 * Reads the mod list through the caller's reader and hands its files, mod by mod, to the installed
 * loaders, or for courses to the database itself. Without a list nothing changes, and a loader
 * that is not installed just skips its kind of file.
 */
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "data/database/mod_loaders.h"
#include "data/mod_files/mod_list.h"
#include "text/jis_table.h"

namespace trov::data {
namespace {

constexpr std::string_view kJisMagic = "UTBL";

std::optional<text::JisTable> jis_table(const ReadFn& read) {
    const std::optional<Bytes> bytes = read("font/jis2uni.dat");
    if (!bytes || bytes->size() <= 3 || !as_text(*bytes).starts_with(kJisMagic)) {
        return std::nullopt;
    }
    return text::JisTable::parse(*bytes);
}

}  // namespace

/// Each mod in turn adds its makers, courses and cars; events come last, so that they may race
/// the cars of every mod.
void CarDatabase::load_mods(const ReadFn& read) {
    const std::optional<Bytes> list = read("mods/.cars");
    if (!list) {
        return;
    }
    const ModLoaders& loaders = mod_loaders();
    const std::optional<text::JisTable> jis = jis_table(read);
    // Points into a local, so a loader may use the table only during its call.
    const text::JisTable* jis_pointer = jis ? &*jis : nullptr;
    const std::vector<ModFiles> mods = parse_mod_list(as_text(*list));
    for (const ModFiles& mod : mods) {
        if (loaders.maker) {
            for (const std::string& maker : mod.makers) {
                loaders.maker(*this, maker, mod.id, jis_pointer);
            }
        }
        bool course_added = false;
        for (const std::string& course : mod.courses) {
            // The call stands left of `||` so that every course file is loaded, even after one has
            // already been added.
            course_added = load_mod_course_file(course, read) || course_added;
        }
        // Rebuilds the decoded lists once per mod, after its last course and before its cars;
        // pointers into the old lists end here.
        if (course_added) {
            decode();
        }
        if (loaders.cars) {
            loaders.cars(*this, mod.cars, mod.id, jis_pointer);
        }
    }
    if (loaders.events) {
        for (const ModFiles& mod : mods) {
            if (!mod.events.empty()) {
                loaders.events(*this, mod.events, mod.id);
            }
        }
    }
}

}  // namespace trov::data
