// Writes the table of every bit site from the code as it stands, or prints one site's rows whole:
//
//     make_bit_tables tests/sim/bit_tables/tables
//     make_bit_tables --print SITE > rows.txt
//
// Write tables only from code whose races are right, and only for a change that is meant to alter
// them: the tables are what the tests hold the code to. A block whose digest differs is found by
// printing its site's rows on the code before and after the change and comparing the two.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "tests/sim/bit_tables/bit_site.h"

namespace trov::test {
namespace {

std::string hex(std::uint32_t pattern) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", pattern);
    return text;
}

void write_patterns(std::ostream& out, const Patterns& patterns) {
    out << '{';
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        out << (i == 0 ? "" : ", ") << hex(patterns[i]);
    }
    out << '}';
}

void write_table(const std::filesystem::path& folder, const BitSite& site) {
    std::ofstream out(folder / (std::string(site.name) + ".inc"));
    out << "// Made by make_bit_tables: the first rows whole, {operands}, {the bits they gave};\n"
           "// then a digest of the bits of each block of rows after them.\n"
           ".shown = {\n";
    Operands draw(operand_seed(site.name));
    for (int row = 0; row < kRowsShown; ++row) {
        const Patterns operands = site.operands(draw);
        out << '{';
        write_patterns(out, operands);
        out << ",\n ";
        write_patterns(out, site.run(operands));
        out << "},\n";
    }
    out << "},\n.digests = {\n";
    std::uint64_t running = kDigestStart;
    for (int row = kRowsShown; row < site.rows; ++row) {
        running = digest(running, site.run(site.operands(draw)));
        if ((row - kRowsShown + 1) % kRowsPerBlock == 0) {
            char text[32];
            std::snprintf(text, sizeof text, "0x%016llX,\n",
                          static_cast<unsigned long long>(running));
            out << text;
            running = kDigestStart;
        }
    }
    out << "},\n";
}

void print_rows(const BitSite& site) {
    Operands draw(operand_seed(site.name));
    for (int row = 0; row < site.rows; ++row) {
        const Patterns operands = site.operands(draw);
        std::cout << row << ": ";
        write_patterns(std::cout, operands);
        std::cout << " -> ";
        write_patterns(std::cout, site.run(operands));
        std::cout << '\n';
    }
}

const BitSite* site_named(std::string_view name) {
    for (const BitSite& site : bit_sites()) {
        if (site.name == name) {
            return &site;
        }
    }
    return nullptr;
}

}  // namespace
}  // namespace trov::test

int main(int argc, char** argv) {
    using namespace trov::test;
    if (argc == 3 && std::string_view(argv[1]) == "--print" && site_named(argv[2])) {
        print_rows(*site_named(argv[2]));
        return 0;
    }
    if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: make_bit_tables FOLDER | --print SITE\n");
        return 2;
    }
    for (const BitSite& site : bit_sites()) {
        write_table(argv[1], site);
    }
    return 0;
}
