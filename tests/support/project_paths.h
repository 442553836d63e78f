#pragma once

#include <string>
#include <string_view>

namespace trov::test {

/// A path from the root of the checkout.
std::string source_path(std::string_view relative);

/// A program of this build, such as "trov" or "zv3tool".
std::string program_path(std::string_view name);

/// A generated disc image of this build.
std::string sample_disc_path(std::string_view name = "sample.iso");

}  // namespace trov::test
