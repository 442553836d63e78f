/*
 * Names an output by its index; past the names' end, index 5 gives "output 5".
 */
#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {

std::string describe_output(std::span<const std::string_view> names, std::size_t output) {
    if (output < names.size()) {
        return std::string(names[output]);
    }
    return "output " + std::to_string(output);
}

}  // namespace trov::test
