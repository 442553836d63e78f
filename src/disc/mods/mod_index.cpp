/*
 * Works out which mod supplies each game path. Plain files of the active mods are entered first,
 * then their wheel descriptions are loaded, checked against the disc and against each other, and
 * the usable ones are entered under a race and a menu path. Pictures go into a separate pack. The
 * order of the mods decides every contest, so the list must arrive with the lowest priority first.
 */
#include "disc/mods/mod_index.h"

#include <algorithm>

#include "disc/files/volume.h"
#include "disc/mods/pack_files.h"

namespace trov {
namespace {

// Plain assignment lets a later mod replace an earlier one: if the mods at positions 0 and 2 both
// supply a path, both maps end up naming the one at position 2.
void index_files(ModIndex& index, const ModInfo& mod) {
    for (const std::string& path : mod.files) {
        index.files[path] = mod.dir + "/files/" + path;
        index.sources[path] = mod.id;
    }
}

// Returns the complaint, or an empty string. It runs before any wheel is indexed, so a disc rim
// may come from the volume or a mod's plain file, but not from another mod wheel. Without a volume
// only the plain files can satisfy it.
std::string clash_with_disc(const ModIndex& index, const ModWheelDef& wheel, const Volume* volume,
                            const WheelDirs& dirs) {
    if (volume && volume->find(dirs.race_wheels + wheel.label)) {
        return "label " + wheel.label + " is a wheel of the disc";
    }
    for (const std::string* reference : {&wheel.model, &wheel.menu, &wheel.race}) {
        const std::string rim = disc_rim(*reference);
        if (!rim.empty() && !index.holds(dirs.race_wheels + rim, volume)) {
            return "the disc has no wheel " + rim;
        }
    }
    return {};
}

/// Of several usable wheels with one label, the last one wins.
void resolve_equal_labels(std::vector<ModWheelDef>& wheels) {
    for (auto wheel = wheels.begin(); wheel != wheels.end(); ++wheel) {
        // Only later wheels without an error count as rivals, so a broken wheel from a stronger
        // mod does not displace a working one.
        const auto rival = std::find_if(wheel + 1, wheels.end(), [&](const ModWheelDef& later) {
            return later.error.empty() && later.label == wheel->label;
        });
        if (wheel->error.empty() && rival != wheels.end()) {
            wheel->error = "label " + wheel->label + " is also " + rival->mod + "'s, which wins";
        }
    }
}

// Returns a reference to one of its arguments, so they must outlive the result. It is empty only
// when all three are, which the description check rules out for a usable wheel.
const std::string& first_given(const std::string& own, const std::string& shared,
                               const std::string& other) {
    if (!own.empty()) {
        return own;
    }
    return shared.empty() ? other : shared;
}

void index_wheel(ModIndex& index, const ModWheelDef& wheel, const std::string& folder,
                 const std::string& reference, const Volume* volume, const WheelDirs& dirs) {
    const std::string key = folder + wheel.label;
    const std::string rim = disc_rim(reference);
    index.sources[key] = wheel.mod;
    if (!rim.empty()) {
        // A menu wheel prefers the rim's own menu model and falls back to the race one: disc:abc
        // gives menu/wheel/abc where that is held, otherwise wheel/abc.
        const bool in_folder = index.holds(folder + rim, volume);
        index.mod_rims[key] = {"", (in_folder ? folder : dirs.race_wheels) + rim, wheel.shape};
    } else if (wheel.shape == RimShape()) {
        // With an unchanged shape the model can be served as an ordinary file; any other shape
        // needs the entry that is put together on reading.
        index.files[key] = reference;
    } else {
        index.mod_rims[key] = {reference, "", wheel.shape};
    }
}

void index_wheels(ModIndex& index, const std::vector<ModInfo>& mods, const Volume* volume,
                  const WheelDirs& dirs) {
    for (const ModInfo& mod : mods) {
        if (!mod.active()) {
            continue;
        }
        for (const std::string& path : mod.wheels) {
            ModWheelDef wheel = load_mod_wheel(path, mod.id, mod.dir);
            if (wheel.error.empty()) {
                wheel.error = clash_with_disc(index, wheel, volume, dirs);
            }
            index.wheel_defs.push_back(std::move(wheel));
        }
    }
    // Equal labels are settled only after every wheel has been loaded and checked, and before any
    // is indexed, so a loser never leaves an entry behind.
    resolve_equal_labels(index.wheel_defs);
    for (const ModWheelDef& wheel : index.wheel_defs) {
        if (wheel.error.empty()) {
            const std::string& race = first_given(wheel.race, wheel.model, wheel.menu);
            const std::string& menu = first_given(wheel.menu, wheel.model, wheel.race);
            index_wheel(index, wheel, dirs.race_wheels, race, volume, dirs);
            index_wheel(index, wheel, dirs.menu_wheels, menu, volume, dirs);
        }
    }
}

std::shared_ptr<const texture_pack::PackFiles> pack_of(const std::vector<ModInfo>& mods) {
    const auto pack = std::make_shared<texture_pack::PackFiles>();
    // The first file added for a texture stays, so the strongest mod goes first.
    for (std::size_t rank = mods.size(); rank > 0; --rank) {
        const ModInfo& mod = mods[rank - 1];
        if (!mod.active()) {
            continue;
        }
        for (const auto& [key, path] : mod.textures) {
            pack->add_file(key, path, mod.id, rank);
        }
        for (const auto& [name, path] : mod.pcsx2_pictures) {
            pack->add_pcsx2_file(name, path, mod.id, rank);
        }
    }
    return pack->empty() ? nullptr : pack;
}

}  // namespace

ModIndex ModIndex::build(const std::vector<ModInfo>& mods, const Volume* volume,
                         const WheelDirs& dirs) {
    ModIndex index;
    for (const ModInfo& mod : mods) {
        if (mod.active()) {
            index_files(index, mod);
        }
    }
    // Must follow the loop above, since the rim check looks into the files indexed there.
    index_wheels(index, mods, volume, dirs);
    index.mod_pack = pack_of(mods);
    return index;
}

bool ModIndex::holds(const std::string& path, const Volume* volume) const {
    return files.contains(path) || mod_rims.contains(path) || (volume && volume->find(path));
}

}  // namespace trov
