/*
 * Reads the raw sections, in which a key gives a byte offset with an optional width and the value
 * gives the number to put there. read_section first finds the table through raw_table, then hands
 * over each entry, and the changes are only collected in the definition, in the order read.
 */
#include "data/mod_files/mod_car_reader.h"

#include <cmath>

#include "data/mod_files/mod_car_number.h"

namespace trov::data {
namespace {

std::optional<char> poke_width(std::string_view width) {
    if (width == "u8") {
        return 'b';
    }
    if (width == "u16") {
        return 'h';
    }
    if (width == "u32") {
        return 'i';
    }
    if (width == "f32") {
        return 'f';
    }
    return std::nullopt;
}

}  // namespace

// Names must already be in lower case. The four short names are tried before the table names.
std::optional<TableId> raw_table(std::string_view name) {
    if (name == "body") {
        return TableId::racing_modify;
    }
    if (name == "gearbox") {
        return TableId::gear;
    }
    if (name == "tire_front") {
        return TableId::front_tire;
    }
    if (name == "tire_rear") {
        return TableId::rear_tire;
    }
    for (std::size_t table = 0; table < kTableCount; ++table) {
        if (name == table_name(static_cast<TableId>(table))) {
            return static_cast<TableId>(table);
        }
    }
    return std::nullopt;
}

void ModCarReader::add_poke(TableId table, const std::string& key, const std::string& value) {
    const std::size_t colon = key.find(':');
    // Without a colon, substr takes the whole key and the width falls back to u8. "0x10:u16 = 500"
    // becomes offset 16, width 'h', value 500.
    const std::optional<double> offset = mod_number(std::string_view(key).substr(0, colon));
    const std::optional<char> width =
        colon == std::string::npos ? 'b' : poke_width(std::string_view(key).substr(colon + 1));
    const std::optional<double> number = mod_number(value);
    if (!offset || !width || !number) {
        throw ModCarFault{"[" + section_ + "] bad poke '" + key_ + " = " + value + "'"};
    }
    // Negative offsets become 0 before the cast, which would be undefined for them, and a fraction
    // is cut off: 12.7 gives 12.
    const auto at = static_cast<std::uint64_t>(std::trunc(std::max(*offset, 0.0)));
    def_.pokes.push_back({table, at, *width, *number});
}

}  // namespace trov::data
