#pragma once

// How mod code reads the host files that a mod names. A mod's files come from anyone, and a path
// in them may name any host file: only regular files of a sane size are read.

#include <optional>
#include <string>

#include "core/bytes/bytes.h"
#include "disc/mods/mod_file_limit.h"

namespace trov::data {

std::optional<Bytes> read_mod_file(const std::string& path);
std::optional<std::string> read_mod_text(const std::string& path);

}  // namespace trov::data
