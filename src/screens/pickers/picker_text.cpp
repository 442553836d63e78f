/*
 * Cleans, recases and shortens the text of car labels, one byte at a time and without locale rules
 * of its own.
 */
#include "screens/pickers/picker_text.h"

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::string_view kGaragePrefix = "Garage: ";

}  // namespace

std::string printable_ascii(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        // Plain char may be signed, which would make bytes above 127 negative.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte <= 126) {
            kept += c;
        }
    }
    return kept;
}

std::string title_case(std::string_view text) {
    std::string cased;
    bool word_start = true;
    for (const char c : text) {
        cased += word_start ? to_upper(c) : to_lower(c);
        word_start = !is_alnum(cased.back());
    }
    return cased;
}

// The result points into the caller's text and must not outlive it.
std::string_view shown_car_name(std::string_view name) {
    if (name.starts_with(kGaragePrefix)) {
        name.remove_prefix(kGaragePrefix.size());
    }
    return name;
}

}  // namespace trov
