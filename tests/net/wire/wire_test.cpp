/*
 * Checks the byte writer and reader that the network messages are built on: strings with a length
 * byte, little-endian numbers, and floats. It also fixes how the reader fails, which is by
 * returning zero or empty values and clearing a flag that stays cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {
namespace {

TEST(OnlineTransport, StringsAreCutAtTheirLengthByte) {
    Writer writer;
    writer.str(std::string(300, 'x'));
    writer.str("");
    // 1 length byte and 255 letters, then the single length byte of the empty string: 257. The
    // other 45 letters are dropped.
    ASSERT_EQ(writer.size(), 257u);
    EXPECT_EQ(writer.buf[0], 255);
    EXPECT_EQ(writer.buf[256], 0);

    Reader reader(writer.view());
    EXPECT_EQ(reader.str(), std::string(255, 'x'));
    EXPECT_EQ(reader.str(), "");
    EXPECT_TRUE(reader.ok);
}

TEST(OnlineTransport, AReaderThatRanOutStaysFailed) {
    const Bytes one = {0x7F};
    Reader reader(one);
    EXPECT_EQ(reader.u16_(), 0);
    EXPECT_FALSE(reader.ok);
    // One byte was there, but after the failed read even a one-byte read gives 0 and not 0x7F.
    EXPECT_EQ(reader.u8_(), 0);
    EXPECT_TRUE(reader.bytes(0).empty());

    // The length byte promises 10 bytes and only 9 follow, so no partial text is returned.
    const Bytes short_text = {10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Reader text(short_text);
    EXPECT_EQ(text.str(), "");
    EXPECT_FALSE(text.ok);
}

TEST(OnlineTransport, FloatsKeepTheirBitsAndNonFiniteOnesReadAsZero) {
    Writer writer;
    writer.f64_(1.5);
    // 1.5 is 0x3FF8000000000000, stored lowest byte first.
    EXPECT_EQ(writer.buf, (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    Reader back(writer.view());
    EXPECT_EQ(back.f64_(), 1.5);

    const Bytes infinity = {0x00, 0x00, 0x80, 0x7F};
    Reader reader(infinity);
    // Infinity reads as 0 but leaves the reader usable, unlike running out of bytes.
    EXPECT_EQ(reader.f32_(), 0.0f);
    EXPECT_TRUE(reader.ok);

    for (const double odd : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        Writer wide;
        wide.f64_(odd);
        Reader read_wide(wide.view());
        EXPECT_EQ(read_wide.f64_(), 0.0) << odd;
        EXPECT_TRUE(read_wide.ok);
    }
}

TEST(OnlineTransport, NumbersAreLittleEndian) {
    Writer writer;
    writer.u16_(0x0102);
    writer.u32_(0x03040506);
    writer.u64_(0x0708090A0B0C0D0EULL);
    EXPECT_EQ(writer.buf, (Bytes{0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A,
                                 0x09, 0x08, 0x07}));
    Reader reader(writer.view());
    EXPECT_EQ(reader.u16_(), 0x0102);
    EXPECT_EQ(reader.u32_(), 0x03040506u);
    EXPECT_EQ(reader.u64_(), 0x0708090A0B0C0D0EULL);
    EXPECT_EQ(reader.remaining(), 0u);
}

}  // namespace
}  // namespace trov::net
