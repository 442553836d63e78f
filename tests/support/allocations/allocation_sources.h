#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace trov::test {

/// Allocations made by a shared library that the program calls, counted under its file's name.
struct LibraryAllocations {
    std::array<char, 64>
        name{};  ///< The library's file name without its folder; empty when unused.
    std::size_t count = 0;

    std::string_view file() const { return name.data(); }
};

/// What the calling thread allocated while it was watched, by who asked for it: the program's own
/// code (everything linked into the test program), or a shared library it calls, such as the GPU
/// driver's shader compiler. The C++ runtime's own frames are passed over, so that a string that
/// the runtime grows for the program is the program's.
struct AllocationSources {
    static constexpr std::size_t kLibraries = 8;

    std::size_t ours = 0;
    std::array<LibraryAllocations, kLibraries> libraries{};
    std::size_t unplaced = 0;  ///< Libraries beyond the first `kLibraries`.

    std::size_t theirs() const;
};

/// Watches the calling thread's allocations from now on, from nothing counted. With
/// TROV_ALLOCATION_TRACE set, each of the program's own allocations prints its call stack to the
/// standard error, to read with addr2line.
void watch_allocation_sources();
/// Stops watching and returns what was counted.
AllocationSources end_allocation_watch();

/// Called by the counting operator new with its caller's address.
void note_allocation_source(void* caller);

}  // namespace trov::test
