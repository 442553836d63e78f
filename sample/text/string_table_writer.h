#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sample {

struct NamedText {
    std::string name;
    /// In the game's encoding, by pool; missing ones are empty.
    std::vector<std::string> texts;
};

/// An "MLTX" file. With up to seven pools, pool k is language k.
Bytes write_string_table(const std::vector<NamedText>& entries, std::size_t pools);

}  // namespace trov::sample
