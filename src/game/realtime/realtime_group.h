#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trov {
struct CoreImage;
}

namespace trov::game {

/// Texts that the game's program registers at start-up, found by recognising the calls that
/// register them: a group name, a table of keys, a table of values and a count. Every read stays
/// inside the image.
using RealtimeGroup = std::vector<std::pair<std::string, std::string>>;

/// The pairs of the named group in table order; empty when the program has none such.
RealtimeGroup find_realtime_group(const CoreImage& image, std::string_view group);

/// The value of the group's first pair with that key; empty when there is none.
std::string find_realtime_default(const CoreImage& image, std::string_view group,
                                  std::string_view key);

}  // namespace trov::game
