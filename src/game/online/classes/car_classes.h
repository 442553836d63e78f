#pragma once

#include <string>
#include <string_view>

namespace trov::game {
struct ZvData;
}

// The arcade's car classes: 1 to 4 are C, B, A and S, 5 the rally cars; 0 is none.
namespace trov::game {

inline constexpr int kRallyClass = 5;

/// "CLASS_C" ... "CLASS_DIRT"; empty for any other class.
const char* arcade_class_tag(int car_class);

/// "Class C" ... "Rally cars"; empty for any other class.
const char* arcade_class_name(int car_class);

/// The class whose tag the text is exactly, else 0.
int arcade_class_index(std::string_view tag);

/// The first class, in class order, whose arcade list on the disc holds the label; 0 for none.
int arcade_class_of(const ZvData& data, std::string_view label);

}  // namespace trov::game
