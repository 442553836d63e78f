// trov_ee_tables ROOT_FILE RECIPROCAL_FILE
//
// Writes the tables of the root unit's and the divider's last bits that the engine builds in
// (core/ee/last_bits.h), computed from the plain statement of the units. The build runs it, for a
// few seconds of one core.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tool/ee_tables/last_bits.h"

namespace {

bool write(const char* path, const std::vector<std::uint8_t>& table) {
    const std::filesystem::path file = path;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(table.data()),
              static_cast<std::streamsize>(table.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "trov_ee_tables: cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: trov_ee_tables ROOT_FILE RECIPROCAL_FILE\n", stderr);
        return 2;
    }
    try {
        const bool written = write(argv[1], trov::ee::reference::root_last_bits()) &&
                             write(argv[2], trov::ee::reference::reciprocal_last_bits());
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "trov_ee_tables: %s\n", error.what());
        return 1;
    }
}
