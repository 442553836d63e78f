/*
 * Turns maker names and class numbers into the keys that the art lookups use.
 */
#include "screens/pickers/maker_key.h"

#include <array>

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::array<std::string_view, 6> kClassKeys = {
    "home_garage", "class_c", "class_b", "class_a", "class_s", "class_dirt",
};

// ASCII only: each byte of a UTF-8 accented letter fails the test, so "Citroën" becomes "citron".
bool letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string maker_key(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (letter_or_digit(c)) {
            key += to_lower(c);
        }
    }
    return key;
}

std::string_view class_key(int car_class) {
    if (car_class < 0 || car_class >= static_cast<int>(kClassKeys.size())) {
        return {};
    }
    return kClassKeys[car_class];
}

// "Alfa Romeo" gives "alfa"; a name that starts with a blank or hyphen gives an empty key.
std::string first_word_key(std::string_view name) {
    const std::size_t end = name.find_first_of(" -");
    return end == std::string_view::npos ? std::string() : maker_key(name.substr(0, end));
}

}  // namespace trov
