#pragma once

#include <map>
#include <string>
#include <string_view>

namespace trov::menu::flow {

/// The values of a menu's choice items, by page and item, remembered for the life of the controller
/// that owns it. A choice that was never set is 0. Main thread only.
class ChoiceStore {
public:
    void set(std::string_view page, std::string_view item, int index);
    int get(std::string_view page, std::string_view item) const;

private:
    static std::string key(std::string_view page, std::string_view item);

    std::map<std::string, int> values_;
};

}  // namespace trov::menu::flow
