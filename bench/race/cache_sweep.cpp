#include "bench/race/cache_sweep.h"

namespace trov::bench {
namespace {

constexpr std::size_t kLine = 64;

/// A jump at the head of each of 4,096 lines of code (256 KiB), each to the next line's head, so
/// that every line is fetched and nothing else runs. On another processor nothing runs, and only
/// the data read empties the caches.
[[gnu::noinline]] void run_through_code() {
#if defined(__x86_64__)
    asm volatile(
        ".p2align 6\n"
        ".rept 4096\n"
        "jmp 1f\n"
        ".p2align 6\n"
        "1:\n"
        ".endr\n" ::
            : "memory");
#elif defined(__aarch64__)
    asm volatile(
        ".p2align 6\n"
        ".rept 4096\n"
        "b 1f\n"
        ".p2align 6\n"
        "1:\n"
        ".endr\n" ::
            : "memory");
#endif
}

/// The sum of a byte of every line, kept where the compiler cannot drop the reads.
void read_every_line(const std::vector<unsigned char>& lines) {
    unsigned sum = 0;
    for (std::size_t at = 0; at < lines.size(); at += kLine) {
        sum += lines[at];
    }
    asm volatile("" : : "r"(sum) : "memory");
}

}  // namespace

CacheSweep::CacheSweep(std::size_t bytes) : lines_(bytes, 1) {}

void CacheSweep::sweep() const {
    run_through_code();
    read_every_line(lines_);
}

}  // namespace trov::bench
