/*
 * Replays rows of measured results through the arithmetic under test and compares exact bit
 * patterns. The test takes its file from open_measurements, parses each row, and uses the row's
 * name to find its entries in kOperations. That table may hold several forms of one operation, and
 * a row must match each of them. Operations that need fewer operands ignore the rest, though each
 * row still carries three.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/ee/float.h"
#include "core/process/environment.h"
#include "tests/support/project_paths.h"

namespace trov::ee {
namespace {

using Word = std::uint32_t;
using Operation = std::function<Word(F a, F b, F c)>;

/// Each operation as the simulation calls it and, where that is other code, on bare patterns.
const std::multimap<std::string, Operation> kOperations = {
    {"add", [](F a, F b, F) { return (a + b).bits; }},
    {"add", [](F a, F b, F) { return add(a.bits, b.bits); }},
    {"sub", [](F a, F b, F) { return (a - b).bits; }},
    {"sub", [](F a, F b, F) { return sub(a.bits, b.bits); }},
    {"mul", [](F a, F b, F) { return (a * b).bits; }},
    {"mul", [](F a, F b, F) { return mul(a.bits, b.bits); }},
    {"madd", [](F a, F b, F c) { return madd(a, b, c).bits; }},
    {"madd", [](F a, F b, F c) { return madd(a.bits, b.bits, c.bits); }},
    {"msub", [](F a, F b, F c) { return msub(a, b, c).bits; }},
    {"msub", [](F a, F b, F c) { return msub(a.bits, b.bits, c.bits); }},
    {"div", [](F a, F b, F) { return (a / b).bits; }},
    {"sqrt", [](F a, F, F) { return sqrt(a).bits; }},
    {"rsqrt", [](F a, F b, F) { return rsqrt(a, b).bits; }},
    {"max", [](F a, F b, F) { return max(a, b).bits; }},
    {"min", [](F a, F b, F) { return min(a, b).bits; }},
    {"to_int", [](F a, F, F) { return static_cast<Word>(to_int(a)); }},
    {"from_int", [](F a, F, F) { return F(static_cast<std::int32_t>(a.bits)).bits; }},
    {"from_int", [](F a, F, F) { return from_int(static_cast<std::int32_t>(a.bits)); }},
    {"eq", [](F a, F b, F) { return Word{a == b}; }},
    {"lt", [](F a, F b, F) { return Word{a < b}; }},
    {"le", [](F a, F b, F) { return Word{a <= b}; }},
};

/// The console's own results, with their licence beside them; TROV_FPU_VECTORS names another
/// file of rows.
std::ifstream open_measurements() {
    // The variable replaces the bundled file. A path that cannot be opened gives a failed stream,
    // which the caller's first assertion stops on.
    if (const auto path = env("TROV_FPU_VECTORS")) {
        return std::ifstream(*path);
    }
    return std::ifstream(test::source_path("tests/data/console/console_fpu.txt"));
}

// A row is an operation, three operands and the result, all in hexadecimal.
TEST(ConsoleFpu, MatchesEveryMeasuredResult) {
    std::ifstream file = open_measurements();
    ASSERT_TRUE(file) << "the measurements cannot be read";
    int rows = 0;
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string name;
        // Blank lines fail the extraction and are skipped like comments, without being counted.
        if (!(fields >> name) || name.starts_with('#')) {
            continue;
        }
        Word a = 0, b = 0, c = 0, expected = 0;
        // The hex setting stays on the stream for all four numbers. A missing field or one wider
        // than 32 bits fails here.
        ASSERT_TRUE(fields >> std::hex >> a >> b >> c >> expected) << line;
        const auto [first, last] = kOperations.equal_range(name);
        // An unknown name gives an empty range, so without this check the row would count as
        // passed with nothing compared.
        ASSERT_TRUE(first != last) << "unknown operation: " << line;
        for (auto entry = first; entry != last; ++entry) {
            EXPECT_EQ(entry->second(bits(a), bits(b), bits(c)), expected) << line;
        }
        ++rows;
    }
    // A file of comments alone would otherwise pass.
    EXPECT_GT(rows, 0);
    RecordProperty("rows", rows);
}

}  // namespace
}  // namespace trov::ee
