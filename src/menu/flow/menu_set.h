#pragma once

#include <map>
#include <memory>

#include "core/files/read_fn.h"
#include "menu/files/mbl_file.h"
#include "menu/pages/menu_scene.h"

namespace trov::menu::flow {

/// Through these, mods edit each flow file and scene as it is loaded. Either may be empty.
struct MenuPatches {
    std::function<void(const std::string& set, const ReadFn&, MblFile&)> mbl;
    std::function<void(const std::string& set, int number, const ReadFn&, MenuScene&)> scene;
};

/// Filled during static initialisation and used from the main thread.
MenuPatches& menu_patches();

/// Reads from `vfs`, and keeps it alive if a shared pointer owns it.
ReadFn vfs_reader(const Vfs& vfs);

/// One set of menus: a flow file, and the numbered scenes that draw its pages. A scene is loaded
/// when it is first asked for and stays as long as the set. Main thread only, but for `load_scene`.
class MenuSet {
public:
    struct PageRef {
        const MblPage* mbl = nullptr;
        const MenuScene* scene = nullptr;
        int page = -1;  ///< Among the scene's.

        /// Null when the scene is missing or lacks the page.
        const Page* layout() const {
            return scene && page >= 0 ? &scene->pmb.pages[page] : nullptr;
        }
    };

    /// Throws FormatError when the flow file is missing or damaged.
    MenuSet(ReadFn reader, std::string set, std::string language);

    static std::string pmb_path(std::string_view language, std::string_view set, int number);

    /// The number of the scene that draws a page.
    static int page_pmb(const MblFile& mbl, std::string_view name);

    /// Logs a failure and returns null. It touches no set, so any thread may call it.
    static std::unique_ptr<MenuScene> load_scene(const ReadFn& reader, const std::string& path);

    /// Stores a scene loaded elsewhere, unless that number has been loaded already.
    void adopt(int number, std::unique_ptr<MenuScene> scene) const;

    /// Whether a scene of that number has been loaded, or tried.
    bool has_scene(int number) const { return scenes_.contains(number); }

    /// Null when the scene cannot be loaded, which is tried only once.
    const MenuScene* scene(int number) const;

    PageRef page(std::string_view name) const;

    const ReadFn& reader() const { return reader_; }
    const std::string& set() const { return set_; }
    const std::string& language() const { return language_; }
    const MblFile& mbl() const { return mbl_; }

private:
    ReadFn reader_;
    std::string set_;
    std::string language_;
    MblFile mbl_;
    mutable std::map<int, std::unique_ptr<MenuScene>> scenes_;
};

}  // namespace trov::menu::flow
