#pragma once

#include <string_view>
#include <vector>

namespace trov::menu {

/// The index of the first record with exactly this name, or -1.
template <typename Record>
int index_of_name(const std::vector<Record>& records, std::string_view name) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// The first record with exactly this name, or null.
template <typename Record>
const Record* find_by_name(const std::vector<Record>& records, std::string_view name) {
    const int index = index_of_name(records, name);
    return index < 0 ? nullptr : &records[index];
}

}  // namespace trov::menu
