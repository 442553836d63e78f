/*
 * Tests the byte helpers on small buffers whose layout can be counted by hand. One test writes
 * values, patches the first and reads them all back in the same order. Others push reads, slices,
 * counts and a budget up to their limits and just past them. The rest compare hashes and float
 * conversions with fixed results.
 */
#include <gtest/gtest.h>

#include "core/bytes/budget.h"
#include "core/bytes/byte_reader.h"
#include "core/bytes/byte_writer.h"
#include "core/bytes/fnv.h"
#include "core/maths/numeric.h"
#include "tests/support/format_error_of.h"

namespace trov {
namespace {

TEST(Bytes, WriterLaysOutAndReaderRecoversValues) {
    ByteWriter out;
    out.u16(0);
    out.s32(-2);
    out.u32be(0x01020304);
    out.fixed_string("abcdef", 3);
    // 2 + 4 + 4 + 3 = 13 bytes are written so far, so three zeros follow and the float starts at
    // 16.
    out.align(4);
    out.f32(1.0f);
    out.patch_u16(0, 0xBEEF);
    EXPECT_EQ(to_hex(out.data()), "efbefeffffff010203046162630000000000803f");

    ByteReader in(out.data());
    EXPECT_EQ(in.u16(), 0xBEEF);
    EXPECT_EQ(in.s32(), -2);
    EXPECT_EQ(in.u32be(), 0x01020304u);
    // Reading 6 takes the three letters and the three padding zeros; the text ends at the first
    // zero.
    EXPECT_EQ(in.fixed_string(6), "abc");
    EXPECT_EQ(in.f32(), 1.0f);
    EXPECT_TRUE(in.at_end());
}

TEST(Bytes, NothingReachesOutsideTheBuffer) {
    const Bytes bytes = {3, 0, 0, 0, 1, 2, 3, 4, 5};
    EXPECT_THROW(read_u32(bytes, 6), FormatError);
    EXPECT_THROW(slice(bytes, 10), FormatError);
    // Added up in 64 bits, 2 + UINT64_MAX wraps to 1 and would seem to fit.
    EXPECT_THROW(slice(bytes, 2, UINT64_MAX), FormatError);
    EXPECT_FALSE(has_magic(bytes, "x", 100));
    // The leading number is 3 and 5 bytes follow: three records of 1 byte fit, three of 2 need 6.
    EXPECT_EQ(ByteReader(bytes).count(1), 3u);
    EXPECT_EQ(test::format_error_of([&] { ByteReader(bytes, "x: cut").count(2); }), "x: cut");
}

// Each bound holds its own edge: a seek to the end itself, a count whose records fill exactly what
// is left, a magic looked for at the end, a budget spent to its last byte; one more fails.
TEST(Bytes, EveryBoundReachesItsEdgeExactly) {
    const Bytes bytes = {2, 0, 0, 0, 1, 2, 3, 4};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.seek(8).position(), 8u);
    EXPECT_THROW(reader.seek(9), FormatError);
    EXPECT_EQ(ByteReader(bytes).count(2), 2u);
    EXPECT_THROW(ByteReader(bytes).count(3), FormatError);
    EXPECT_TRUE(has_magic(bytes, "", 8));
    EXPECT_FALSE(has_magic(bytes, "", 9));
    Budget budget(10, "over");
    budget.spend(4);
    EXPECT_NO_THROW(budget.spend(6));
    EXPECT_EQ(test::format_error_of([&] { budget.spend(1); }), "over");
}

TEST(Bytes, FnvMatchesPublishedValuesAlsoInPieces) {
    EXPECT_EQ(fnv1a32(as_bytes("foobar")), 0xBF9CF968);
    // The hash of "foo" is the starting state for "bar", which equals hashing "foobar" in one go.
    EXPECT_EQ(fnv1a64(as_bytes("bar"), fnv1a64(as_bytes("foo"))), 0x85944171F73967E8);
}

TEST(Numeric, FloatToIntegerSaturates) {
    // The fraction is cut off towards zero. 2^31 is one above INT32_MAX, where a plain cast would
    // be undefined, as it would be for NaN.
    EXPECT_EQ(saturate_cast(-1.9f), -1);
    EXPECT_EQ(saturate_cast(0x1p31f), INT32_MAX);
    EXPECT_EQ(saturate_cast(-INFINITY), INT32_MIN);
    EXPECT_EQ(saturate_cast(NAN), 0);
    EXPECT_EQ(saturate_cast<std::uint8_t>(-3.0), 0);
    EXPECT_EQ(saturate_round<std::uint8_t>(254.5f), 255);
}

}  // namespace
}  // namespace trov
