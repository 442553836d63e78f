#include <gtest/gtest.h>

#include "net/session/links/link_keys.h"
#include "net/session/links/messages.h"
#include "net/session/links/peer_packet.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"

namespace trov::net {
namespace {

// An older host read a packet of another protocol as magic, protocol and ack, then the reliable
// messages; it refused only a whole first hello, and said nothing to anything else. A knock must
// be one, so that such a host tells a newer joiner why it may not join.
TEST(PeerPacket, AKnockReadsToAnOlderHostAsAWholeFirstHello) {
    const KeyPair joiner = KeyPair::draw();
    Writer knock;
    write_knock(knock, joiner.public_key);
    ASSERT_EQ(knock.size(), kKnockSize);
    EXPECT_EQ(read_knock(knock.view()), joiner.public_key);

    Reader old(knock.view());
    old.bytes(4);
    EXPECT_EQ(old.u16_(), kSessionProtocol);
    old.u16_();
    EXPECT_EQ(old.u8_(), 1);
    EXPECT_EQ(old.u16_(), 0);
    const ByteSpan hello = old.bytes(old.u16_());
    ASSERT_TRUE(old.ok);
    EXPECT_EQ(hello[0], static_cast<std::uint8_t>(Msg::hello));
    EXPECT_EQ(Reader(hello.subspan(1)).u16_(), kSessionProtocol);
    EXPECT_EQ(old.u8_(), 0);
    EXPECT_TRUE(old.ok);
    EXPECT_EQ(old.remaining(), 0u);
}

}  // namespace
}  // namespace trov::net
