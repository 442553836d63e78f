/*
 * Checks the wrapper around a PS2 save payload and the text fields inside it. close_payload puts a
 * 64-byte header before the inverted body, and open_payload reads the header to find, verify and
 * restore that body. Most cases start from a good file and change one part of it, so that a single
 * check has to answer. The last case covers the fixed-width text and code fields.
 */
#include "game/ps2save/payload.h"

#include <gtest/gtest.h>

#include "game/ps2save/fields.h"
#include "tests/support/format_error_of.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace trov::game::ps2save {
namespace {

// Byte i is i * 13 + 5 modulo 256: 5, 18, 31 and so on. As 13 is odd, no value repeats within 256
// bytes, so shifted data shows up in a comparison.
Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    return bytes;
}

TEST(Payload, WrapsTheBodyInverted) {
    const Bytes file = close_payload(pattern(464), 1, 0x827);
    // Header and body make 64 + 464 = 528 bytes, padded to the next multiple of 64, which is 576.
    ASSERT_EQ(file.size(), 576u);
    EXPECT_EQ(read_u32(file, 0), 64u);
    EXPECT_EQ(read_u32(file, 4), 464u);
    EXPECT_EQ(read_u16(file, 8), 0x827);
    EXPECT_EQ(read_u16(file, 10), 1);
    EXPECT_EQ(as_text(ByteSpan(file).subspan(16, 4)), "Base");
    EXPECT_EQ(file[64], static_cast<std::uint8_t>(~pattern(1)[0]));
    EXPECT_EQ(open_payload(file, 1, "setting file"), pattern(464));

    EXPECT_EQ(close_payload(pattern(70400), 7, 1).size(), 70464u);
    const Bytes empty = close_payload({}, 7, 1);
    EXPECT_EQ(empty.size(), 64u);
    EXPECT_EQ(read_u32(empty, 12), 0u);
    EXPECT_TRUE(open_payload(empty, 7, "GAMEDATA").empty());
}

// The CRC covers the body as stored, after inversion, and leaves out the header and the padding.
// Python's zlib gives an independent result.
TEST(Payload, TheCrcAgreesWithPython) {
    test::TempDir dir;
    const Bytes file = close_payload(pattern(3000), 7, 1);
    const std::string script =
        "import sys, zlib; d = open(sys.argv[1], 'rb').read(); print(zlib.crc32(d[64:64 + 3000]))";
    const test::ProcessResult python =
        test::run({"python3", "-c", script, dir.write("payload", file)});
    ASSERT_EQ(python.status, 0) << python.err;
    EXPECT_EQ(std::stoul(python.out), read_u32(file, 12));
}

TEST(Payload, FindsTheBodyThroughItsOffset) {
    Bytes file = close_payload(pattern(100), 7, 1);
    // Sixteen foreign bytes push the body from 64 to 80. Opening must follow the offset in the
    // header, and must accept the altered values at bytes 8 and 16.
    file.insert(file.begin() + 64, 16, 0xAB);
    store_le<std::uint32_t>(file, 0, 80);
    store_le<std::uint16_t>(file, 8, 0x1234);
    file[16] = 'X';
    EXPECT_EQ(open_payload(file, 7, "GAMEDATA"), pattern(100));
}

TEST(Payload, ChecksInOrder) {
    const Bytes good = close_payload(pattern(200), 7, 1);
    const auto error = [](const Bytes& file) {
        return test::format_error_of([&] { open_payload(file, 7, "GAMEDATA"); });
    };
    EXPECT_EQ(error(Bytes(63)), "GAMEDATA: too short: 63 bytes, less than its 64-byte header");
    Bytes version = good;
    store_le<std::uint16_t>(version, 10, 100);
    EXPECT_EQ(error(version), "GAMEDATA: unsupported version 100, expected 7");
    // Before any CRC is computed, and without wrapping the sum.
    Bytes past = good;
    // In 32 bits 64 + 0xFFFFFFFF wraps to 63, which would look as if it fitted the 320-byte file.
    store_le<std::uint32_t>(past, 4, 0xFFFFFFFF);
    EXPECT_EQ(error(past),
              "GAMEDATA: truncated: its 4294967295 bytes at 64 run past the file's 320");
    Bytes flipped = good;
    // Byte 100 lies in the body, so the header checks still pass and the CRC has to catch the
    // change.
    flipped[100] ^= 1;
    EXPECT_EQ(error(flipped), "GAMEDATA: CRC mismatch");
}

TEST(Fields, TextAndCodeFields) {
    Bytes body(64, 0);
    put_fixed_str(body, 0, 16, "ABCDEFGHIJKLMNOPQRS");
    // Writing keeps one byte for the closing zero, so 15 characters fit in 16. Reading also
    // accepts a field with no zero and then returns its full width.
    EXPECT_EQ(fixed_str(body, 0, 16), "ABCDEFGHIJKLMNO");
    std::fill_n(body.begin(), 16, 'Z');
    EXPECT_EQ(fixed_str(body, 0, 16), std::string(16, 'Z'));

    Bytes codes(96, 0xEE);
    put_code(codes, 0, "");
    // An empty code is written as dashes through byte 29, and bytes 30 and 31 keep what they held.
    // The test clears those two itself before reading.
    EXPECT_EQ(codes[29], '-');
    EXPECT_EQ(codes[30], 0xEE);
    codes[30] = codes[31] = 0;
    EXPECT_EQ(read_code(codes, 0), "");
    // Text of nothing but dashes, of whatever length, reads as empty; a dash beside other
    // characters is kept.
    put_code(codes, 32, "-A-");
    EXPECT_EQ(read_code(codes, 32), "-A-");
    EXPECT_EQ(codes[63], 0);
    put_code(codes, 64, std::string(40, 'c'));
    EXPECT_EQ(read_code(codes, 64), std::string(31, 'c'));
    const Bytes three_dashes = {'-', '-', '-', 0};
    Bytes field(32, 0);
    std::copy(three_dashes.begin(), three_dashes.end(), field.begin());
    EXPECT_EQ(read_code(field, 0), "");
}

}  // namespace
}  // namespace trov::game::ps2save
