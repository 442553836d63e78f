#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace trov::test {

/// A path from the root of the checkout.
std::string source_path(std::string_view relative);

/// A program of this build, such as "trov" or "zv3tool".
std::string program_path(std::string_view name);

/// A generated disc image of this build.
std::string sample_disc_path(std::string_view name = "sample.iso");

/// A file's whole text; empty when it cannot be read.
std::string file_text(const std::filesystem::path& path);

/// Every C++ source and header below a folder of the checkout, such as "src", for the tests that
/// hold the code to a table of what it may name.
std::vector<std::filesystem::path> source_files(std::string_view folder);

}  // namespace trov::test
