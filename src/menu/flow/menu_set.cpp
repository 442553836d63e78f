/*
 * Reads a flow file when a set is built, and its scenes as pages need them. Looking up a page
 * finds its scene number in the flow file, loads that scene unless the map already holds it, and
 * then finds the layout by name. Scenes loaded elsewhere enter through the same adopting step, so
 * patches reach both kinds.
 */
#include "menu/flow/menu_set.h"

#include <algorithm>

#include "core/log/log.h"
#include "disc/vfs.h"
#include "menu/files/by_name.h"

namespace trov::menu::flow {
namespace {

void log_failure(const std::string& path, const std::exception& error) {
    log_message(LogLevel::warning, "menu: %s: %s", path.c_str(), error.what());
}

}  // namespace

MenuPatches& menu_patches() {
    static MenuPatches patches;
    return patches;
}

ReadFn vfs_reader(const Vfs& vfs) {
    // The lock yields null when no shared pointer owns `vfs`; the caller must then keep it alive
    // as long as the reader.
    return [&vfs, share = vfs.weak_from_this().lock()](const std::string& path) {
        return vfs.read(path);
    };
}

MenuSet::MenuSet(ReadFn reader, std::string set, std::string language)
    : reader_(std::move(reader)), set_(std::move(set)), language_(std::move(language)) {
    const std::string path = "menu/" + set_ + ".mbl";
    const std::optional<Bytes> bytes = reader_(path);
    if (!bytes) {
        throw FormatError("cannot read " + path);
    }
    mbl_ = MblFile::parse(*bytes);
    // The patch runs on the parsed file before any scene is asked for, so it can change which
    // scene draws a page. An exception from it leaves the constructor.
    if (menu_patches().mbl) {
        menu_patches().mbl(set_, reader_, mbl_);
    }
}

std::string MenuSet::pmb_path(std::string_view language, std::string_view set, int number) {
    return "menu/" + std::string(language) + "/" + std::string(set) + std::to_string(number) +
           ".pmb";
}

int MenuSet::page_pmb(const MblFile& mbl, std::string_view name) {
    const MblPage* page = find_by_name(mbl.pages, name);
    // Scene numbers start at 1: a stored 0, or 0xFFFF read as -1, becomes 1, while 3 stays 3. An
    // unknown page also gets 1.
    return page ? std::max<int>(static_cast<std::int16_t>(page->scene), 1) : 1;
}

std::unique_ptr<MenuScene> MenuSet::load_scene(const ReadFn& reader, const std::string& path) {
    try {
        if (const std::optional<Bytes> bytes = reader(path)) {
            return std::make_unique<MenuScene>(MenuScene::load(*bytes, path));
        }
        log_message(LogLevel::warning, "menu: cannot load [%s]", path.c_str());
    } catch (const std::exception& error) {
        log_failure(path, error);
    }
    return nullptr;
}

void MenuSet::adopt(int number, std::unique_ptr<MenuScene> scene) const {
    // The first scene stored under a number wins, so pointers already handed out stay valid; a
    // later one is dropped unpatched.
    if (scenes_.contains(number)) {
        return;
    }
    if (scene && menu_patches().scene) {
        try {
            menu_patches().scene(set_, number, reader_, *scene);
        } catch (const std::exception& error) {
            // A patch that throws costs only a log line: the scene is still stored, with whatever
            // edits were made before.
            log_failure(pmb_path(language_, set_, number), error);
        }
    }
    // Null is stored too, which keeps a failed load from being tried again at each lookup.
    scenes_[number] = std::move(scene);
}

const MenuScene* MenuSet::scene(int number) const {
    if (!scenes_.contains(number)) {
        adopt(number, load_scene(reader_, pmb_path(language_, set_, number)));
    }
    return scenes_[number].get();
}

MenuSet::PageRef MenuSet::page(std::string_view name) const {
    // The three fields are found separately: a name missing from the flow file leaves `mbl` null,
    // yet scene 1 is still searched for it.
    const MenuScene* drawn_by = scene(page_pmb(mbl_, name));
    return {.mbl = find_by_name(mbl_.pages, name),
            .scene = drawn_by,
            .page = drawn_by ? drawn_by->pmb.find_page(name) : -1};
}

}  // namespace trov::menu::flow
