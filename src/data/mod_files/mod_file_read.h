#pragma once

// How mod code reads the host files that a mod names. A mod's files come from anyone, and a path
// in them may name any host file: only regular files of a sane size are read.

#include <optional>
#include <string>

#include "core/bytes/bytes.h"

namespace trov::data {

/// No file that a mod names is read when it is larger.
constexpr std::uint64_t kLargestModFile = 64ull << 20;

std::optional<Bytes> read_mod_file(const std::string& path);
std::optional<std::string> read_mod_text(const std::string& path);

}  // namespace trov::data
