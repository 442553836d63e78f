#pragma once

#include <functional>
#include <utility>

namespace trov::settings {

/// A row callback over a whole setting record as it was shown: it changes one field of a copy of
/// that record and hands the whole copy to `store`, so that every other field stays as shown.
template <typename Config, typename Value>
std::function<void(Value)> copy_setter(Config shown, void (*change)(Config&, Value),
                                       std::function<void(const Config&)> store) {
    return [shown = std::move(shown), change, store = std::move(store)](Value value) {
        Config changed = shown;
        change(changed, value);
        store(changed);
    };
}

}  // namespace trov::settings
