// The libFuzzer entry. TROV_FUZZ_READER names the reader; scripts/fuzz sets it all up.

#include <cstdio>
#include <cstdlib>

#include "core/log/log.h"
#include "fuzz/reader.h"

namespace {

const trov::fuzz::Reader* g_reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("TROV_FUZZ_READER");
    g_reader = trov::fuzz::find_reader(name ? name : "");
    if (!g_reader) {
        std::fputs("TROV_FUZZ_READER names no reader\n", stderr);
        std::exit(1);
    }
    trov::log_set_level(trov::LogLevel::error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        g_reader->read({data, size});
    } catch (const trov::FormatError&) {
        // The one way in which bad input may end.
    }
    return 0;
}
