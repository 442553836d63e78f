#pragma once

#include <string>
#include <string_view>

// The small text rules of the car picker's labels.
namespace trov {

/// Only the bytes 32 to 126 of the text.
std::string printable_ascii(std::string_view text);

/// Each word starts upper case and goes on lower case; a word starts after any byte that is not
/// a letter or digit: "MERCEDES-BENZ" gives "Mercedes-Benz", "TVR" gives "Tvr".
std::string title_case(std::string_view text);

/// A garage car's list name without its leading "Garage: ".
std::string_view shown_car_name(std::string_view name);

}  // namespace trov
