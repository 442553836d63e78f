#pragma once

#include <string>

#include "core/bytes/format_error.h"

namespace trov::test {

/// The message of the FormatError that `action` throws; empty when it throws none.
template <typename Action>
std::string format_error_of(Action&& action) {
    try {
        action();
    } catch (const FormatError& error) {
        return error.what();
    }
    return {};
}

}  // namespace trov::test
