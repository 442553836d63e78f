#pragma once

#include <stdexcept>

namespace trov {

/// What every reader of a binary or text format throws. The message names the format and the
/// fault, and is fit to be logged or shown to the player.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace trov
