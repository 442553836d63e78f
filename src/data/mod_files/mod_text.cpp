/*
 * Decides where a remark begins in a value and which labels are well formed. One scan,
 * remark_start, serves both the cutting and the test for a remark, so the two cannot disagree.
 */
#include "data/mod_files/mod_text.h"

#include <string>

#include "core/text/strings.h"

namespace trov::data {
namespace {

constexpr bool is_remark_mark(char c) {
    return c == ';' || c == '#';
}

constexpr bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

constexpr std::size_t kLongestLabel = 40;

/// Where the remark starts, or the text's length when it has none.
std::size_t remark_start(std::string_view value) {
    // Starts at 1 because each mark is judged by the character before it: "12 ;x" gives 3, "12;x"
    // gives 4, its whole length.
    for (std::size_t at = 1; at < value.size(); ++at) {
        if (is_remark_mark(value[at]) && is_blank(value[at - 1])) {
            return at;
        }
    }
    return value.size();
}

}  // namespace

std::string_view without_remark(std::string_view value) {
    return trim(value.substr(0, remark_start(value)));
}

bool has_remark(std::string_view value) {
    return remark_start(value) < value.size();
}

std::string keep_remark_marks(std::string_view value) {
    std::string kept;
    for (const char c : value) {
        if (is_remark_mark(c)) {
            // Drops the whole run of blanks, as a single one left would still start a remark: "a
            // ;b" becomes "a;b".
            while (!kept.empty() && is_blank(kept.back())) {
                kept.pop_back();
            }
        }
        kept.push_back(c);
    }
    return kept;
}

bool is_mod_label(std::string_view label) {
    if (label.empty() || label.size() > kLongestLabel) {
        return false;
    }
    for (const char c : label) {
        if (!((c >= 'a' && c <= 'z') || is_digit(c) || c == '_')) {
            return false;
        }
    }
    return true;
}

}  // namespace trov::data
