// Where the code of a race tick lies. The release build links the programs that run races with
// the functions a tick runs gathered in the order it reaches them (cmake/tick_functions.txt,
// written by scripts/tick-functions), between two marks that the list places around the functions
// that run every tick.
#pragma once

#include <cstddef>
#include <span>

namespace trov::sim::exact {

/// The code between the two marks, or nothing where the program was linked without the list, so
/// that the marks do not enclose the tick's code.
std::span<const std::byte> tick_code();

}  // namespace trov::sim::exact
