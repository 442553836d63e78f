#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/files/read_fn.h"
#include "menu/flow/sets/menu_preload.h"

namespace trov::menu::flow {

class MenuSet;

/// The disc's menu sets in one language, each read on first use and cached; a set that cannot be
/// read is remembered as missing. The scenes of the page that opens next are read ahead on a
/// thread of their own while the transition to it runs. Owned by the game flow; main thread only;
/// destroying the sets waits for a read ahead.
class MenuSets {
public:
    MenuSets(ReadFn read_file, std::string language)
        : read_file_(std::move(read_file)), language_(std::move(language)) {}

    /// Null for a set that cannot be read, which is logged once.
    const MenuSet* load(const std::string& control);
    /// Throws FormatError for a set that cannot be read, also when that was found before.
    const MenuSet* load_or_throw(const std::string& control);
    /// Null unless it has been loaded already.
    const MenuSet* loaded(const std::string& control) const;

    /// Starts reading the scenes that `page` of `control` needs and its set has not loaded yet,
    /// after taking in what an earlier read ahead has read.
    void prepare(const std::string& control, const std::string& page);
    /// Waits for a read ahead, if one runs, and hands its scenes to their set.
    void take_prepared();

    const ReadFn& read_file() const { return read_file_; }
    const std::string& language() const { return language_; }

private:
    ReadFn read_file_;
    std::string language_;
    std::map<std::string, std::unique_ptr<MenuSet>> sets_;  ///< Null for a set that failed.
    MenuPreload prepared_;  ///< Last, so that it is destroyed, and waited for, first.
};

}  // namespace trov::menu::flow
