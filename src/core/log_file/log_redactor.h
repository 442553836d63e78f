#pragma once

#include <string>
#include <string_view>

namespace trov {

/// Hides who the player is, so that a log can be passed on: the home folder becomes "~" and the
/// user's name in any other path "<user>".
class LogRedactor {
public:
    LogRedactor() = default;

    /// Both are stored as the log's messages hold them, as outside texts
    /// (core/text/outside_text.h), so that a folder which is no UTF-8 is still found. A folder or a
    /// name of fewer than three characters would match too much and is not hidden.
    LogRedactor(std::string home, std::string user);

    std::string apply(std::string_view text) const;
    /// The same into `out`, over what it held: no allocation while `out` has the room.
    void apply(std::string_view text, std::string& out) const;

private:
    std::string home_;
    std::string user_;
};

}  // namespace trov
