/*
 * Replaces the home folder and the user's name in a text in one pass from left to right. Names
 * match without regard to case or the kind of separator, and only as whole names.
 */
#include "core/log_file/log_redactor.h"

#include <algorithm>

#include "core/files/paths.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"

namespace trov {
namespace {

constexpr std::size_t kShortestHidden = 3;

bool same_path_byte(char a, char b) {
    return to_lower(a) == to_lower(b) || (is_separator(a) && is_separator(b));
}

bool continues_name(char c) {
    // Bytes from 0x80 on belong to multi-byte UTF-8 characters, so they count as part of a name.
    return is_alnum(c) || c == '-' || c == '.' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool starts_with_whole(std::string_view text, std::string_view name) {
    // An empty name must not match: `apply` would advance by nothing and never end. The last test
    // keeps "/home/play" from matching in "/home/player".
    return !name.empty() && std::ranges::equal(text.substr(0, name.size()), name, same_path_byte) &&
           (text.size() == name.size() || !continues_name(text[name.size()]));
}

}  // namespace

LogRedactor::LogRedactor(std::string home, std::string user)
    : home_(outside_text(home)), user_(outside_text(user)) {
    // A separator left at the end would make the byte after the match the start of the next name,
    // and `starts_with_whole` would refuse it.
    while (!home_.empty() && is_separator(home_.back())) {
        home_.pop_back();
    }
    if (home_.size() < kShortestHidden) {
        home_.clear();
    }
    if (user_.size() < kShortestHidden) {
        user_.clear();
    }
}

std::string LogRedactor::apply(std::string_view text) const {
    std::string out;
    apply(text, out);
    return out;
}

void LogRedactor::apply(std::string_view text, std::string& out) const {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        // The home folder is tried first, so "/home/player/a" becomes "~/a", while
        // "/media/player/a" becomes "/media/<user>/a".
        if (starts_with_whole(rest, home_)) {
            out += '~';
            at += home_.size();
        } else if (at > 0 && is_separator(text[at - 1]) && starts_with_whole(rest, user_)) {
            out += "<user>";
            at += user_.size();
        } else {
            out += text[at++];
        }
    }
}

}  // namespace trov
