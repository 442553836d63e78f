#pragma once

#include <string>

namespace trov::sample {

/// The text of src/sim/program/search/site_rows.cpp, by which the engine recognises the sample
/// programs.
std::string site_rows_source();

}  // namespace trov::sample
