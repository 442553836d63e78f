#include "sim/race/prefetch.h"

#include <algorithm>
#include <cstdint>

// The loaders of Linux (glibc's and musl's) say where each thread's block of a program's
// thread-locals lies; macOS and Windows have no such call, and older Android loaders leave the
// block's address out.
#if defined(__linux__) && !defined(__ANDROID__)
#define TROV_LOADER_TELLS_THREAD_STORAGE 1
#include <link.h>
#else
#define TROV_LOADER_TELLS_THREAD_STORAGE 0
#endif

namespace trov::sim::exact {
namespace {

constexpr std::uintptr_t kLine = 64;

/// `hint` for each line from the one `bytes` begins in, eight lines a turn of the loop, so that
/// the loop costs few instructions a line.
template <class Hint>
void each_line(std::span<const std::byte> bytes, Hint hint) {
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t end = first + bytes.size();
    for (std::uintptr_t at = first & ~(kLine - 1); at < end; at += 8 * kLine) {
        hint(at);
        hint(at + kLine);
        hint(at + 2 * kLine);
        hint(at + 3 * kLine);
        hint(at + 4 * kLine);
        hint(at + 5 * kLine);
        hint(at + 6 * kLine);
        hint(at + 7 * kLine);
    }
}

// The hints' operands must be constants, so each use has its own.
void read_hint(std::uintptr_t at) {
    __builtin_prefetch(reinterpret_cast<const void*>(at), 0, 3);
}

void write_hint(std::uintptr_t at) {
    __builtin_prefetch(reinterpret_cast<const void*>(at), 1, 3);
}

void code_hint(std::uintptr_t at) {
    __builtin_prefetch(reinterpret_cast<const void*>(at), 0, 2);
}

struct ThreadStorage {
    bool found = false;
    std::span<const std::byte> bytes;
};

#if TROV_LOADER_TELLS_THREAD_STORAGE
/// More than the race's tables of recent results take; a larger block is not all the race's.
constexpr std::size_t kMostThreadStorage = std::size_t{64} << 10;

/// The first object that the loader reports is the program itself, whose thread-local block
/// holds the variables of every library linked into it.
int read_program_block(dl_phdr_info* info, std::size_t, void* out) {
    auto& bytes = *static_cast<std::span<const std::byte>*>(out);
    if (info->dlpi_tls_data == nullptr) {
        return 1;
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_TLS) {
            const std::size_t size = std::min<std::size_t>(header.p_memsz, kMostThreadStorage);
            bytes = {static_cast<const std::byte*>(info->dlpi_tls_data), size};
        }
    }
    return 1;
}

std::span<const std::byte> program_block() {
    std::span<const std::byte> bytes;
    dl_iterate_phdr(read_program_block, &bytes);
    return bytes;
}
#else
std::span<const std::byte> program_block() {
    return {};
}
#endif

constinit thread_local ThreadStorage t_storage;

}  // namespace

void prefetch_lines(std::span<const std::byte> bytes, Prefetch use) {
    switch (use) {
    case Prefetch::read:
        each_line(bytes, read_hint);
        break;
    case Prefetch::write:
        each_line(bytes, write_hint);
        break;
    case Prefetch::code:
        each_line(bytes, code_hint);
        break;
    }
}

std::span<const std::byte> thread_storage() {
    if (!t_storage.found) {
        t_storage.bytes = program_block();
        t_storage.found = true;
    }
    return t_storage.bytes;
}

std::span<const std::byte> stack_below(std::size_t bytes) {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return {reinterpret_cast<const std::byte*>(frame - bytes), bytes};
}

}  // namespace trov::sim::exact
