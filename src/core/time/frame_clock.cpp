/*
 * Serves time, counter and seed from SDL and the system or, once a process-wide atomic flag is
 * set, from fixed values.
 */
#include "core/time/frame_clock.h"

#include <SDL3/SDL_timer.h>

#include <atomic>
#include <random>

namespace trov::frame_clock {
namespace {

constexpr std::uint32_t kFixedSeed = 0x6A09E667;

std::atomic<bool> g_fixed = false;
std::atomic<std::uint64_t> g_fixed_ns = 1'000'000'000;

}  // namespace

std::uint64_t now_ns() {
    return g_fixed ? g_fixed_ns.load() : SDL_GetTicksNS();
}

std::uint64_t counter() {
    return g_fixed ? g_fixed_ns.load() : SDL_GetPerformanceCounter();
}

std::uint32_t random_seed() {
    return g_fixed ? kFixedSeed : std::random_device("/dev/urandom")();
}

bool fixed() {
    return g_fixed;
}

void set_fixed() {
    g_fixed = true;
}

void step(std::uint64_t ns) {
    // Steps made before `set_fixed` are dropped, so fixed time begins at one second.
    if (g_fixed) {
        g_fixed_ns += ns;
    }
}

}  // namespace trov::frame_clock
