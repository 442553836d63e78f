#include "sim/race/tick_code.h"

#include <cstdint>

// The marks, named in cmake/tick_functions.txt before the tick's first function and after the
// last that runs every tick. They never run; each is a function of its own section, so the linker
// can place it. Their bodies differ, so that no pass folds one into the other.
extern "C" {
[[gnu::used, gnu::noinline]] int trov_tick_code_begin() {
    return 0;
}
[[gnu::used, gnu::noinline]] int trov_tick_code_end() {
    return 1;
}
}

namespace trov::sim::exact {
namespace {

/// More than the functions of every tick take; marks further apart do not enclose them.
constexpr std::uintptr_t kMostTickCode = std::uintptr_t{512} << 10;

}  // namespace

std::span<const std::byte> tick_code() {
    const auto begin = reinterpret_cast<std::uintptr_t>(&trov_tick_code_begin);
    const auto end = reinterpret_cast<std::uintptr_t>(&trov_tick_code_end);
    if (end <= begin || end - begin > kMostTickCode) {
        return {};
    }
    return {reinterpret_cast<const std::byte*>(begin), end - begin};
}

}  // namespace trov::sim::exact
