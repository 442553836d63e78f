#include "sample/program/site_rows.h"

#include <cinttypes>

#include "core/text/strings.h"
#include "sample/program/program.h"
#include "sim/program/search/code_index.h"
#include "sim/program/table_defs.h"

namespace trov::sample {
namespace {

using sim::Program;
using sim::exact::ProgramData;

constexpr const char* kSource = R"(// Generated from the sample programs; do not edit. To renew it:
//   build/release/make_site_rows > src/sim/program/search/site_rows.cpp
// clang-format off
#include "sim/program/search/sites.h"

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;

constexpr TableSite kTableRows[] = {
%s};

constexpr RuleSite kRuleRows[] = {
%s};

}  // namespace

constinit const std::span<const TableSite> kTableSites = kTableRows;
constinit const std::span<const RuleSite> kRuleSites = kRuleRows;

}  // namespace trov::sim::exact
)";

std::string window_fields(const SampleProgram& program, const CodeWindow& window) {
    const sim::exact::CodeIndex index(program.image, program.base, program.base, {});
    const std::uint64_t hash = index.hash((window.address - program.base) / 4, window.words);
    return strprintf("0x%016" PRIX64 ", %u", hash, window.words);
}

std::string table_rows() {
    // Between them, these two have every table.
    const SampleProgram early = make_program(Program::vexlin1);
    const SampleProgram late = make_program(Program::vexlin5);
    std::string rows;
    for (std::size_t t = 0; t < ProgramData::kTableCount; ++t) {
        const SampleProgram& program = early.stubs[t].words != 0 ? early : late;
        if (program.stubs[t].words != 0) {
            const sim::exact::TableDef& def = sim::exact::kTableDefs[t];
            rows += strprintf("    {Table{%zu}, %s, %u, %u, 0x%02X, 0},  // %s\n", t,
                              window_fields(program, program.stubs[t]).c_str(),
                              SampleProgram::kLuiIndex, SampleProgram::kUseIndex, def.releases,
                              def.text);
        }
    }
    return rows;
}

/// Every release has its own variant of every rule, and a marker says which release it is.
std::string rule_rows() {
    std::string rows;
    for (std::size_t p = 0; p < sim::kProgramCount; ++p) {
        const auto release = static_cast<Program>(p);
        const SampleProgram program = make_program(release);
        rows += strprintf("    {Rule::soft_doubles, %s, 0x%02X, 255},  // marks %s\n",
                          window_fields(program, program.marker).c_str(),
                          sim::exact::release_bit(release), sim::program_name(release));
    }
    for (std::size_t r = 0; r < sim::kRuleCount; ++r) {
        rows += strprintf("    {Rule{%zu}, 0, 0, 0xFF, 255},\n", r);
    }
    return rows;
}

}  // namespace

std::string site_rows_source() {
    return strprintf(kSource, table_rows().c_str(), rule_rows().c_str());
}

}  // namespace trov::sample
