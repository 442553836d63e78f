#pragma once

#include <optional>
#include <string>
#include <utility>

namespace trov::race_screen {

/// What building a run's field came to: built, or the reason it could not be, in words the
/// failure page can show.
struct FieldOutcome {
    /// Why the field could not be built; none when it was.
    std::optional<std::string> failure;

    static FieldOutcome built_field() { return {}; }
    static FieldOutcome failed(std::string reason) { return {std::move(reason)}; }

    bool built() const { return !failure.has_value(); }
};

}  // namespace trov::race_screen
