/*
 * Builds the set of paints from the disc and the active mods, and holds the set in force for the
 * process. Loading fills a set of its own, file by file, and returns it; it takes effect once it
 * is handed to set_custom_paints, which also points the car models' resolver at the current set. A
 * colour received from another player goes into a copy that then replaces the set, so a reader
 * holding the older pointer is not disturbed. The livery hashes are a separate table under their
 * own lock.
 */
#include "game/paints/paint_registry.h"

#include <algorithm>
#include <mutex>

#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/mods/mod_file_limit.h"
#include "disc/vfs.h"
#include "model/texture/pack/pack.h"

namespace trov::race {
namespace {

std::mutex g_paints_mutex;
std::shared_ptr<const CustomPaints> g_paints;

std::mutex g_hashes_mutex;
std::map<std::string, std::string> g_livery_hashes;

CarColors load_colors(const Vfs& vfs) {
    CarColors colors;
    if (!colors.load(vfs)) {
        // Drops whatever a failed load left behind, so that mod cars are added to an empty table.
        colors = {};
    }
    const auto brings_cars = [](const ModInfo& mod) { return mod.active() && !mod.cars.empty(); };
    data::CarDatabase database;
    if (std::ranges::any_of(vfs.mods(), brings_cars) && database.try_load(vfs)) {
        colors.add_mod_cars(database);
    }
    return colors;
}

// Needs mod and file to be set already. The livery's id is its mod and its folder's name: the file
// liveries/red/livery.ini of mod abc gives abc/red, whether or not a picture was added.
void attach_pictures(CustomPaint& paint) {
    const std::string folder(path_parent(paint.file));
    auto pack = std::make_shared<texture_pack::Pack>();
    std::vector<std::string> left_out;
    const bool painted = pack->add_folder(folder, paint.mod, &left_out) != 0;
    // A link to a picture elsewhere is neither drawn nor shared; the player hears why.
    for (const std::string& name : left_out) {
        log_message(LogLevel::warning, "Custom paint %s: %s leads out of the livery's folder%s",
                    paint.file.c_str(), name.c_str(),
                    painted ? " and is left out" : ", so the livery is drawn as a plain colour");
    }
    if (painted) {
        paint.textures = std::move(pack);
    }
    paint.livery_id = paint.mod + "/" + std::string(path_file_name(folder));
}

bool add_paint_file(CustomPaints& paints, const std::string& mod, const std::string& path,
                    std::string& error) {
    const HostRead read = read_bounded_host_file(path, data::kLargestModFile);
    if (!read.bytes) {
        error = read.missing ? "cannot read" : "cannot read: " + read.reason;
        return false;
    }
    std::optional<CustomPaint> paint = parse_custom_paint(as_text(*read.bytes), &error);
    if (!paint) {
        return false;
    }
    // The parser is given the text alone, so the origin is filled in here, before attach_pictures
    // builds the livery's id from it.
    paint->mod = mod;
    paint->file = path;
    if (path_file_name(path) == "livery.ini") {
        attach_pictures(*paint);
    }
    return paints.add(std::move(*paint), &error);
}

}  // namespace

std::shared_ptr<const CustomPaints> load_custom_paints(const Vfs& vfs) {
    auto paints = std::make_shared<CustomPaints>(load_colors(vfs));
    // The order of mods and of their files decides the paint indices, since a key's custom paints
    // count in the order they were added.
    for (const ModInfo& mod : vfs.mods()) {
        if (!mod.active()) {
            continue;
        }
        for (const std::string& path : mod.liveries) {
            if (std::string error; !add_paint_file(*paints, mod.id, path, error)) {
                log_message(LogLevel::warning, "Custom paint %s: %s", path.c_str(), error.c_str());
            }
        }
    }
    if (paints->size() != 0) {
        log_message(LogLevel::info, "Custom paints: %zu colours and liveries", paints->size());
    }
    return paints;
}

std::shared_ptr<const CustomPaints> custom_paints() {
    const std::lock_guard lock(g_paints_mutex);
    if (!g_paints) {
        g_paints = std::make_shared<const CustomPaints>();
    }
    return g_paints;
}

void set_custom_paints(std::shared_ptr<const CustomPaints> paints) {
    {
        const std::lock_guard lock(g_paints_mutex);
        // The swap leaves the former set in the parameter, so its release comes after the lock is
        // gone.
        g_paints.swap(paints);
    }
    // The resolver captures no set but asks for the current one on each call, so colours that
    // received_paint adds later are found too.
    set_paint_resolver([](const std::string& key, std::int32_t index) {
        return custom_paints()->resolved(key, index);
    });
}

std::int32_t received_paint(const std::string& key, std::uint32_t color, std::int32_t finish,
                            const std::string& from) {
    // Held from the lookup to the replacement, so two threads that bring the same new colour
    // cannot both add it, nor can one overwrite the other's addition.
    const std::lock_guard lock(g_paints_mutex);
    if (!g_paints) {
        return -1;
    }
    std::int32_t index = g_paints->index_of(key, color, finish);
    // A negative finish can match an existing paint but is not added as a new one.
    if (index >= 0 || finish < 0) {
        return index;
    }
    auto extended = std::make_shared<CustomPaints>(*g_paints);
    if (extended->add({.model = key, .color = color, .finish = finish, .received_from = from},
                      nullptr, &index)) {
        g_paints = std::move(extended);
    }
    return index;
}

void note_livery_hash(const std::string& hash, const std::string& livery_id) {
    const std::lock_guard lock(g_hashes_mutex);
    g_livery_hashes[hash] = livery_id;
}

std::string livery_id_for_hash(const std::string& hash) {
    const std::lock_guard lock(g_hashes_mutex);
    const auto found = g_livery_hashes.find(hash);
    return found != g_livery_hashes.end() ? found->second : "";
}

}  // namespace trov::race
