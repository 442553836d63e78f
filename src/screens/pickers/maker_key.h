#pragma once

#include <map>
#include <string>
#include <string_view>

namespace trov {

/// Makers are compared by the letters and digits of their names, lower-cased: "Mercedes-Benz"
/// and "MERCEDES BENZ" are both "mercedesbenz".
std::string maker_key(std::string_view name);

/// The key of a car class number: "home_garage", "class_c" ... "class_dirt"; empty outside 0..5.
std::string_view class_key(int car_class);

/// The maker key of the name's first word, the part before its first blank or hyphen; empty when
/// it has neither.
std::string first_word_key(std::string_view name);

/// The entry of a maker by its whole name, else by its first word ("Alfa Romeo Giulia" finds
/// "alfa"); null when neither is there.
template <typename Value>
const Value* find_maker(const std::map<std::string, Value, std::less<>>& makers,
                        std::string_view name) {
    if (const auto found = makers.find(maker_key(name)); found != makers.end()) {
        return &found->second;
    }
    const std::string first = first_word_key(name);
    if (first.empty()) {
        return nullptr;
    }
    const auto found = makers.find(first);
    return found == makers.end() ? nullptr : &found->second;
}

}  // namespace trov
