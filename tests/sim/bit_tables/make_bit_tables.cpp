// Writes the table of every bit site from the code as it stands:
//
//     make_bit_tables tests/sim/bit_tables/tables
//
// Run it only on code whose races are right, and only when a change is meant to alter them: the
// tables are what the tests hold the code to.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {
namespace {

void write_patterns(std::ofstream& out, const Patterns& patterns) {
    out << '{';
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s0x%08X", i == 0 ? "" : ", ", patterns[i]);
        out << hex;
    }
    out << '}';
}

void write_table(const std::filesystem::path& folder, const BitSite& site) {
    std::ofstream out(folder / (std::string(site.name) + ".inc"));
    out << "// Made by make_bit_tables; each row is {operands}, {the bits they gave}.\n";
    Operands draw(operand_seed(site.name));
    for (int row = 0; row < kRowsPerTable; ++row) {
        const Patterns operands = site.operands(draw);
        out << '{';
        write_patterns(out, operands);
        out << ",\n ";
        write_patterns(out, site.run(operands));
        out << "},\n";
    }
}

}  // namespace
}  // namespace trov::test

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: make_bit_tables FOLDER\n");
        return 2;
    }
    for (const trov::test::BitSite& site : trov::test::bit_sites()) {
        trov::test::write_table(argv[1], site);
    }
    return 0;
}
