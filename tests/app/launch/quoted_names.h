#pragma once

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace trov::test {

/// The first group of each match of `quoted` in the engine's sources, but in `table` (relative to
/// src/), the file whose list names them all and so proves nothing about their readers. The code
/// reads a switch or an option by its name in quotes, whichever helper it goes through.
std::set<std::string> quoted_names_in_sources(const std::regex& quoted,
                                              const std::filesystem::path& table);

}  // namespace trov::test
