#include "app/updates/web_address.h"

#include <algorithm>

namespace trov {

bool is_web_address(std::string_view address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x21 || byte == 0x7F;
    });
}

}  // namespace trov
