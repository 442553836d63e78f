#include "tests/support/allocations/allocation_sources.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace trov::test {
namespace {

constexpr int kFrames = 64;

thread_local bool g_watching = false;
thread_local bool g_inside = false;  ///< Inside the count itself, whose calls are not counted.
thread_local AllocationSources g_sources;
thread_local bool g_trace = false;

/// The file of the code at `address`, or null when it lies in no loaded object.
const char* object_file(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    return info.dli_fname;
}

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

const char* program_file() {
    static const char* const file = object_file(reinterpret_cast<void*>(&program_file));
    return file;
}

/// The C++ runtime and the unwinder allocate on behalf of whoever called them.
bool is_runtime(const char* file) {
    const char* name = base_name(file);
    return std::strncmp(name, "libstdc++", 9) == 0 || std::strncmp(name, "libgcc_s", 8) == 0;
}

/// The nearest frame from `caller` outward that is not the C++ runtime's.
const char* asking_file(void* caller, void* const* frames, int count) {
    const char* file = object_file(caller);
    if (file == nullptr || !is_runtime(file)) {
        return file;
    }
    const int from = static_cast<int>(std::find(frames, frames + count, caller) - frames);
    for (int i = from + 1; i < count; ++i) {
        const char* outer = object_file(frames[i]);
        if (outer != nullptr && !is_runtime(outer)) {
            return outer;
        }
    }
    return file;
}

void count_theirs(const char* file) {
    const char* name = base_name(file);
    for (LibraryAllocations& library : g_sources.libraries) {
        if (library.file() == name) {
            ++library.count;
            return;
        }
        if (library.file().empty()) {
            const std::size_t length = std::min(std::strlen(name), library.name.size() - 1);
            std::memcpy(library.name.data(), name, length);
            library.count = 1;
            return;
        }
    }
    ++g_sources.unplaced;
}

void count(void* caller) {
    void* frames[kFrames];
    const int depth = backtrace(frames, kFrames);
    const char* file = asking_file(caller, frames, depth);
    if (file != nullptr && file != program_file() && std::strcmp(file, program_file()) != 0) {
        count_theirs(file);
        return;
    }
    ++g_sources.ours;
    if (g_trace) {
        static constexpr char kHeader[] = "allocation of the program's own:\n";
        [[maybe_unused]] const auto written = write(2, kHeader, sizeof kHeader - 1);
        backtrace_symbols_fd(frames, depth, 2);
    }
}

}  // namespace

std::size_t AllocationSources::theirs() const {
    std::size_t total = unplaced;
    for (const LibraryAllocations& library : libraries) {
        total += library.count;
    }
    return total;
}

void watch_allocation_sources() {
    // The first stack walk loads the unwinder; that happens here rather than inside a count.
    void* frames[kFrames];
    g_inside = true;
    backtrace(frames, kFrames);
    program_file();
    g_trace = std::getenv("TROV_ALLOCATION_TRACE") != nullptr;
    g_inside = false;
    g_sources = {};
    g_watching = true;
}

AllocationSources end_allocation_watch() {
    g_watching = false;
    return g_sources;
}

void note_allocation_source(void* caller) {
    if (!g_watching || g_inside) {
        return;
    }
    g_inside = true;
    count(caller);
    g_inside = false;
}

}  // namespace trov::test
