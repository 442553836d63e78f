/*
 * Caches each set under its control name, with a null entry for one that failed. `load` turns a
 * failure into null, `load_or_throw` into an exception, and both share the map. `prepare` and
 * `take_prepared` bracket a read ahead whose scenes go to the set found by name.
 */
#include "menu/flow/sets/menu_sets.h"

#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {

const MenuSet* MenuSets::load_or_throw(const std::string& control) {
    if (const auto known = sets_.find(control); known != sets_.end()) {
        if (!known->second) {
            throw FormatError("cannot read menu/" + control + ".mbl");
        }
        return known->second.get();
    }
    auto set = std::make_unique<MenuSet>(read_file_, control, language_);
    // Reached only when the set was built: a throwing constructor leaves no entry, and it is
    // `load` that records the failure.
    return (sets_[control] = std::move(set)).get();
}

const MenuSet* MenuSets::load(const std::string& control) {
    if (const auto known = sets_.find(control); known != sets_.end()) {
        return known->second.get();
    }
    try {
        return load_or_throw(control);
    } catch (const std::exception& error) {
        // Once: the set is remembered as missing, and the menus go on without it.
        log_message(LogLevel::warning, "menu: menu/%s.mbl: %s", control.c_str(), error.what());
        sets_[control] = nullptr;
        return nullptr;
    }
}

const MenuSet* MenuSets::loaded(const std::string& control) const {
    const auto known = sets_.find(control);
    return known != sets_.end() ? known->second.get() : nullptr;
}

void MenuSets::prepare(const std::string& control, const std::string& page) {
    // Comes first, so that scenes already read count as loaded below and are not lost when `start`
    // replaces the task.
    take_prepared();
    const MenuSet* set = load(control);
    if (!set) {
        return;
    }
    if (std::vector<int> numbers = MenuPreload::missing_scenes(*set, page); !numbers.empty()) {
        prepared_.start(read_file_, language_, control, std::move(numbers));
    }
}

void MenuSets::take_prepared() {
    prepared_.adopt([this](const std::string& control) { return load(control); });
}

}  // namespace trov::menu::flow
