#pragma once

#include <cstddef>
#include <string_view>

namespace trov::test {

/// How often `part` stands in `text`, overlapping places counted.
inline std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace trov::test
