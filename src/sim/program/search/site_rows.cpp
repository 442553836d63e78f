// Generated from the sample programs; do not edit. To renew it:
//   build/release/make_site_rows > src/sim/program/search/site_rows.cpp
// clang-format off
#include "sim/program/search/sites.h"

namespace trov::sim::exact {
namespace {

using Table = ProgramData::Table;

constexpr TableSite kTableRows[] = {
    {Table{0}, 0x8C08D817D82AFF90, 4, 1, 2, 0xFF, 0},  // the static physics block
    {Table{1}, 0x94B25317DD12FE3B, 4, 1, 2, 0xFF, 0},  // the tyre effect block
    {Table{2}, 0x9D5BCE17E1FAFCE6, 4, 1, 2, 0xFF, 0},  // the controller settings
    {Table{3}, 0xA6054917E6E2FB91, 4, 1, 2, 0xFF, 0},  // the surface classes
    {Table{4}, 0xAEAEC417EBCAFA3C, 4, 1, 2, 0xFF, 0},  // the soft materials
    {Table{5}, 0xB7583F17F0B2F8E7, 4, 1, 2, 0xFF, 0},  // the AI driver parameter sets
    {Table{6}, 0xC001BA17F59AF792, 4, 1, 2, 0xFF, 0},  // the AI line fallback table
    {Table{7}, 0xC8AB3517FA82F63D, 4, 1, 2, 0xFF, 0},  // the AI initial line candidates
    {Table{8}, 0xD154B017FF6AF4E8, 4, 1, 2, 0xFF, 0},  // the AI line loading order
    {Table{9}, 0xD9FE2B180452F393, 4, 1, 2, 0xFF, 0},  // the gear kind table
    {Table{10}, 0xE2A7A618093AF23E, 4, 1, 2, 0xFF, 0},  // the spec lock curve default
    {Table{11}, 0xEB5121180E22F0E9, 4, 1, 2, 0xFF, 0},  // the spec tyre curve B default
    {Table{12}, 0xF3FA9C18130AEF94, 4, 1, 2, 0xFF, 0},  // the spec surface classes
    {Table{13}, 0xFCA4171817F2EE3F, 4, 1, 2, 0xFF, 0},  // the differential type letters
    {Table{14}, 0x054D92181CDAECEA, 4, 1, 2, 0xFF, 0},  // the HUD messages
    {Table{15}, 0x0DF70D1821C2EB95, 4, 1, 2, 0xFF, 0},  // the machine test sectors
    {Table{16}, 0x16A0881826AAEA40, 4, 1, 2, 0xFF, 0},  // the stick response curve
    {Table{17}, 0x1F4A03182B92E8EB, 4, 1, 2, 0xFF, 0},  // the tyre effect kinds
    {Table{18}, 0x27F37E18307AE796, 4, 1, 2, 0xFF, 0},  // the tyre effect scales
    {Table{19}, 0x309CF9183562E641, 4, 1, 2, 0xFF, 0},  // the tyre effect parameters
    {Table{20}, 0x394674183A4AE4EC, 4, 1, 2, 0xF8, 0},  // the special cars' labels
    {Table{21}, 0x41EFEF183F32E397, 4, 1, 2, 0xF8, 0},  // the AWD system 3 settings
    {Table{22}, 0x4A996A18441AE242, 4, 1, 2, 0xF8, 0},  // special car 1's mood tables
    {Table{23}, 0x5342E5184902E0ED, 4, 1, 2, 0xF8, 0},  // the stepless gearbox settings
    {Table{24}, 0x5BEC60184DEADF98, 4, 1, 2, 0xF8, 0},  // the stop zone and ASCC switches
    {Table{25}, 0x6495DB1852D2DE43, 4, 1, 2, 0xC0, 0},  // special kind 7's ride settings
    {Table{26}, 0x6D3F561857BADCEE, 4, 1, 2, 0x38, 0},  // the single race's flying start grid
    {Table{27}, 0x75E8D1185CA2DB99, 4, 1, 2, 0xF8, 0},  // the layout 7 system's settings
};

constexpr RuleSite kRuleRows[] = {
    {Rule::soft_doubles, 0x085201586E0357BC, 2, 0x01, 255},  // marks NTSC-U
    {Rule::soft_doubles, 0x085202586E03596F, 2, 0x02, 255},  // marks PAL
    {Rule::soft_doubles, 0x085203586E035B22, 2, 0x04, 255},  // marks NTSC-J
    {Rule::soft_doubles, 0x085204586E035CD5, 2, 0x08, 255},  // marks Vexlin 1
    {Rule::soft_doubles, 0x085205586E035E88, 2, 0x10, 255},  // marks Vexlin 2
    {Rule::soft_doubles, 0x085206586E03603B, 2, 0x20, 255},  // marks Vexlin 3
    {Rule::soft_doubles, 0x085207586E0361EE, 2, 0x40, 255},  // marks Vexlin 4
    {Rule::soft_doubles, 0x085208586E0363A1, 2, 0x80, 255},  // marks Vexlin 5
    {Rule{0}, 0, 0, 0xFF, 255},
    {Rule{1}, 0, 0, 0xFF, 255},
    {Rule{2}, 0, 0, 0xFF, 255},
    {Rule{3}, 0, 0, 0xFF, 255},
    {Rule{4}, 0, 0, 0xFF, 255},
    {Rule{5}, 0, 0, 0xFF, 255},
    {Rule{6}, 0, 0, 0xFF, 255},
    {Rule{7}, 0, 0, 0xFF, 255},
    {Rule{8}, 0, 0, 0xFF, 255},
    {Rule{9}, 0, 0, 0xFF, 255},
    {Rule{10}, 0, 0, 0xFF, 255},
    {Rule{11}, 0, 0, 0xFF, 255},
    {Rule{12}, 0, 0, 0xFF, 255},
    {Rule{13}, 0, 0, 0xFF, 255},
    {Rule{14}, 0, 0, 0xFF, 255},
    {Rule{15}, 0, 0, 0xFF, 255},
    {Rule{16}, 0, 0, 0xFF, 255},
    {Rule{17}, 0, 0, 0xFF, 255},
    {Rule{18}, 0, 0, 0xFF, 255},
    {Rule{19}, 0, 0, 0xFF, 255},
    {Rule{20}, 0, 0, 0xFF, 255},
    {Rule{21}, 0, 0, 0xFF, 255},
    {Rule{22}, 0, 0, 0xFF, 255},
    {Rule{23}, 0, 0, 0xFF, 255},
    {Rule{24}, 0, 0, 0xFF, 255},
    {Rule{25}, 0, 0, 0xFF, 255},
    {Rule{26}, 0, 0, 0xFF, 255},
    {Rule{27}, 0, 0, 0xFF, 255},
    {Rule{28}, 0, 0, 0xFF, 255},
    {Rule{29}, 0, 0, 0xFF, 255},
    {Rule{30}, 0, 0, 0xFF, 255},
    {Rule{31}, 0, 0, 0xFF, 255},
    {Rule{32}, 0, 0, 0xFF, 255},
    {Rule{33}, 0, 0, 0xFF, 255},
    {Rule{34}, 0, 0, 0xFF, 255},
    {Rule{35}, 0, 0, 0xFF, 255},
    {Rule{36}, 0, 0, 0xFF, 255},
    {Rule{37}, 0, 0, 0xFF, 255},
    {Rule{38}, 0, 0, 0xFF, 255},
    {Rule{39}, 0, 0, 0xFF, 255},
    {Rule{40}, 0, 0, 0xFF, 255},
    {Rule{41}, 0, 0, 0xFF, 255},
    {Rule{42}, 0, 0, 0xFF, 255},
    {Rule{43}, 0, 0, 0xFF, 255},
    {Rule{44}, 0, 0, 0xFF, 255},
    {Rule{45}, 0, 0, 0xFF, 255},
    {Rule{46}, 0, 0, 0xFF, 255},
    {Rule{47}, 0, 0, 0xFF, 255},
    {Rule{48}, 0, 0, 0xFF, 255},
    {Rule{49}, 0, 0, 0xFF, 255},
    {Rule{50}, 0, 0, 0xFF, 255},
    {Rule{51}, 0, 0, 0xFF, 255},
    {Rule{52}, 0, 0, 0xFF, 255},
    {Rule{53}, 0, 0, 0xFF, 255},
    {Rule{54}, 0, 0, 0xFF, 255},
    {Rule{55}, 0, 0, 0xFF, 255},
    {Rule{56}, 0, 0, 0xFF, 255},
    {Rule{57}, 0, 0, 0xFF, 255},
    {Rule{58}, 0, 0, 0xFF, 255},
    {Rule{59}, 0, 0, 0xFF, 255},
    {Rule{60}, 0, 0, 0xFF, 255},
    {Rule{61}, 0, 0, 0xFF, 255},
    {Rule{62}, 0, 0, 0xFF, 255},
    {Rule{63}, 0, 0, 0xFF, 255},
    {Rule{64}, 0, 0, 0xFF, 255},
    {Rule{65}, 0, 0, 0xFF, 255},
    {Rule{66}, 0, 0, 0xFF, 255},
    {Rule{67}, 0, 0, 0xFF, 255},
    {Rule{68}, 0, 0, 0xFF, 255},
    {Rule{69}, 0, 0, 0xFF, 255},
};

}  // namespace

constinit const std::span<const TableSite> kTableSites = kTableRows;
constinit const std::span<const RuleSite> kRuleSites = kRuleRows;

}  // namespace trov::sim::exact
