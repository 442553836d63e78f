/*
 * Checks the parser for VIF command streams, the packets that feed the PlayStation 2's vector
 * units. stream_of lays out command words, parse_vif splits them into commands with payloads, and
 * unpack_floats widens the data of an UNPACK to four floats.
 */
#include "model/mesh/vif.h"

#include <gmock/gmock.h>

#include "core/bytes/byte_writer.h"
#include "tests/support/format_error_of.h"

namespace trov::ps2 {
namespace {

using testing::ElementsAre;

Bytes stream_of(std::initializer_list<std::uint32_t> words, std::size_t size = 0) {
    ByteWriter out;
    for (const std::uint32_t word : words) {
        out.u32(word);
    }
    out.pad_to(size);
    return out.take();
}

TEST(Vif, SizesEachCommandsPayload) {
    // A count field of 0 means the maximum: 0x6C000000 holds 256 vectors of 16 bytes, 4096 in all.
    // Payloads round up to whole words, so the 9 bytes of 0x6A030000 take 12.
    const std::pair<std::uint32_t, std::size_t> cases[] = {
        {0x81000404, 0},       {0x20000000, 4},  {0x31000000, 16},   {0x4A000000, 2048},
        {0x50000000, 1048576}, {0x6A030000, 12}, {0x6C000000, 4096}, {0x6F030000, 8},
    };
    for (const auto& [code, size] : cases) {
        // Three spare bytes follow the payload, too few for another command word, and must not
        // produce one.
        const Bytes stream = stream_of({code}, 4 + size + 3);
        const std::vector<VifCommand> commands = parse_vif(stream);
        ASSERT_EQ(commands.size(), 1u) << std::hex << code;
        EXPECT_EQ(commands[0].payload.size(), size) << std::hex << code;
    }
}

TEST(Vif, RejectsWhatItDoesNotKnow) {
    const auto error = [](std::uint32_t code) {
        return test::format_error_of([&] { parse_vif(stream_of({code})); });
    };
    EXPECT_EQ(error(0x12000000), "unknown VIF command 0x12");
    EXPECT_EQ(error(0x63010000), "invalid VIF UNPACK format");
    EXPECT_EQ(error(0x20000000), "VIF payload past end of packet");
}

TEST(Vif, ExpandsComponents) {
    const auto first = [](std::uint32_t code) {
        // Read as little-endian halves, the data word is 0xFFFF, then 2.
        const Bytes stream = stream_of({code, 0x0002FFFF});
        return unpack_floats(parse_vif(stream).at(0).unpack()).at(0);
    };
    // Bit 0x4000 of the code selects zero extension, giving 65535; without it the same half is -1.
    // Absent components become 0.
    EXPECT_THAT(first(0x65014000), ElementsAre(65535, 2, 0, 0));
    EXPECT_THAT(first(0x65010000), ElementsAre(-1, 2, 0, 0));
    // Here one half holds a 5-5-5-1 colour: each 31 is shifted up to 248 and the single top bit to
    // 128.
    EXPECT_THAT(first(0x6F010000), ElementsAre(248, 248, 248, 128));
}

}  // namespace
}  // namespace trov::ps2
