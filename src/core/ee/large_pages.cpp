#include "core/ee/large_pages.h"

#include <algorithm>
#include <cstddef>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace trov::ee {

#if defined(__linux__)

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::uintptr_t round_up(std::uintptr_t value, std::size_t unit) {
    return (value + unit - 1) / unit * unit;
}

/// `size` bytes of a mapping from a boundary of a large page, the rest of the mapping given back;
/// null where none can be had.
std::uint8_t* aligned_block(std::size_t size) {
    const std::size_t mapped = size + kLargePage;
    void* const memory =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t kept = round_up(start, kLargePage);
    if (kept > start) {
        munmap(memory, kept - start);
    }
    const std::uintptr_t end = start + mapped;
    if (end > kept + size) {
        munmap(reinterpret_cast<void*>(kept + size), end - (kept + size));
    }
    return reinterpret_cast<std::uint8_t*>(kept);
}

}  // namespace

std::uint8_t* zeroed_on_large_pages(std::size_t bytes) {
    const std::size_t size = round_up(bytes, kLargePage);
    std::uint8_t* const block = aligned_block(size);
    if (block != nullptr) {
        // Asked before anything writes, so that each page is made large as it is first touched; a
        // refusal leaves small pages.
        madvise(block, size, MADV_HUGEPAGE);
    }
    return block;
}

std::span<const std::uint8_t> on_large_pages(std::span<const std::uint8_t> bytes) {
    std::uint8_t* const block = zeroed_on_large_pages(bytes.size());
    if (block == nullptr) {
        return bytes;
    }
    std::ranges::copy(bytes, block);
    mprotect(block, round_up(bytes.size(), kLargePage), PROT_READ);
    return {block, bytes.size()};
}

#else

std::uint8_t* zeroed_on_large_pages(std::size_t) {
    return nullptr;
}

std::span<const std::uint8_t> on_large_pages(std::span<const std::uint8_t> bytes) {
    return bytes;
}

#endif

}  // namespace trov::ee
