#pragma once

#include <string>
#include <string_view>

namespace trov {

/// Hides who the player is, so that a log can be passed on: the home folder becomes "~" and the
/// user's name in any other path "<user>".
class LogRedactor {
public:
    LogRedactor() = default;

    /// A folder or a name of fewer than three characters would match too much and is not hidden.
    LogRedactor(std::string home, std::string user);

    std::string apply(std::string_view text) const;

private:
    std::string home_;
    std::string user_;
};

}  // namespace trov
