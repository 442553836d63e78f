#include "core/process/resident_memory.h"

// A sanitizer brings an allocator of its own, which the C library's figures know nothing of.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TROV_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TROV_OWN_ALLOCATOR 1
#endif
#if defined(__GLIBC__) && !defined(TROV_OWN_ALLOCATOR)
#define TROV_GLIBC_ALLOCATOR 1
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>

#include <fstream>
#endif

namespace trov {

std::optional<std::uint64_t> resident_bytes() {
#if defined(__linux__)
    // The second figure of statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size_pages = 0;
    std::uint64_t resident_pages = 0;
    if (!(statm >> size_pages >> resident_pages)) {
        return std::nullopt;
    }
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) {
        return std::nullopt;
    }
    return resident_pages * static_cast<std::uint64_t>(page);
#else
    return std::nullopt;
#endif
}

std::optional<std::uint64_t> heap_in_use_bytes() {
#if defined(TROV_GLIBC_ALLOCATOR)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
#else
    return std::nullopt;
#endif
}

void return_free_heap() {
#if defined(TROV_GLIBC_ALLOCATOR)
    malloc_trim(0);
#endif
}

void keep_heap_returned() {
#if defined(TROV_GLIBC_ALLOCATOR)
    // Left alone, the allocator raises both limits as large blocks are freed, up to 32 and 64 MiB
    // (the drivers' memory blocks are 16 MiB and more), and each thread's arena then keeps up to
    // the raised limit free at its end: room that a trim gives back only in the first arena.
    // Threads take arenas in turn, and after every race more arenas hold such room. Set once, the
    // limits stay at the allocator's own first values: blocks from 128 KiB on are mapped alone and
    // unmapped when freed, and an arena's free end goes back once it reaches 128 KiB.
    constexpr int kLimit = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLimit);
    mallopt(M_TRIM_THRESHOLD, kLimit);
#endif
}

double megabytes(std::optional<std::uint64_t> bytes) {
    return bytes ? static_cast<double>(*bytes) / 1e6 : -1.0;
}

}  // namespace trov
