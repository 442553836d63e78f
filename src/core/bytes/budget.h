#pragma once

#include <cstdint>

#include "core/bytes/format_error.h"

namespace trov {

/// How many bytes one parse may store: far beyond any real file.
inline constexpr std::uint64_t kParseLimit = 256 << 20;

/// A cap on what one parse may store or do. Table entries of a file can all point at the same
/// bytes, so bounds checks alone do not keep a small file from expanding to gigabytes.
class Budget {
public:
    Budget(std::uint64_t total, const char* message) : left_(total), message_(message) {}

    /// Throws FormatError with the budget's message, or the given one, once it is used up.
    void spend(std::uint64_t amount, const char* message = nullptr) {
        if (amount > left_) {
            throw FormatError(message ? message : message_);
        }
        left_ -= amount;
    }

private:
    std::uint64_t left_;
    const char* message_;
};

}  // namespace trov
