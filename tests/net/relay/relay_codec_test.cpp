/*
 * Pins the relay's wire format byte for byte and the rules its parsers apply. A message goes out
 * through a Writer and comes back through a Reader, so most tests check both directions, while
 * fixed byte arrays and hash values catch a change that the two sides would make together.
 * Changing an expected byte here means changing what peers must understand.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "net/relay/relay_codec.h"
#include "net/relay/siphash.h"

namespace trov::net {
namespace {

TEST(OnlineRelay, ARegisterRequestHasItsPinnedBytes) {
    Writer w = rv_request(Rv::register_host, 0x1122334455667788ULL, {0, 9, 5, {}});
    put_u64(w, 0x0102030405060708ULL);
    put_endpoints(w, {"10.0.0.2:47630"}, 4);
    rv_pad(w, kRequestSize);
    // Integers are little-endian. The head is 7 + 8 + 6 + 8 + 16 = 45 bytes: the last part is a
    // count of 1, a length of 14 and the 14 characters of the address.
    const Bytes head = {'Z',  'V',  '3',  'S',  3,    0,    1,           // magic, version, kind
                        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // token
                        0,    0,    9,    0,    5,    0,                 // 0.9.5
                        8,    7,    6,    5,    4,    3,    2,    1,     // session key
                        1,    14,   '1',  '0',  '.',  '0',  '.',  '0',
                        '.',  '2',  ':',  '4',  '7',  '6',  '3',  '0'};
    // Asserted before the slice below, which reads head.size() bytes from the buffer.
    ASSERT_EQ(w.size(), kRequestSize);
    EXPECT_EQ(Bytes(w.buf.begin(), w.buf.begin() + head.size()), head);
    EXPECT_TRUE(
        std::all_of(w.buf.begin() + head.size(), w.buf.end(), [](auto b) { return b == 0; }));

    Rv kind{};
    Reader r;
    ASSERT_TRUE(rv_parse(w.buf, kind, r));
    EXPECT_EQ(kind, Rv::register_host);
    EXPECT_EQ(get_u64(r), 0x1122334455667788ULL);
}

TEST(OnlineRelay, OnlyThisRelayVersionParses) {
    Bytes message = rv_begin(Rv::registered, 2).buf;
    Rv kind{};
    Reader r;
    EXPECT_EQ(rv_version(message), 2);
    EXPECT_FALSE(rv_parse(message, kind, r));
    // Six bytes hold the magic and the version but not the kind, and such a short message has
    // version 0. A foreign magic has version 0 too, even with 3, 0 after it.
    EXPECT_EQ(rv_version(ByteSpan(message).first(6)), 0);
    message = {'T', 'R', 'O', 'V', 3, 0, 2};
    EXPECT_EQ(rv_version(message), 0);
}

// With 6 passed, the seven entries yield five: the blank one is dropped, and so is "f:6".
TEST(OnlineRelay, EndpointListsKeepTheFirstUsableOnes) {
    Writer w;
    w.u8_(7);
    const char* texts[] = {"a:1", "", "b:2", "c:3", "d:4", "e:5", "f:6"};
    for (const char* t : texts) {
        w.str(t);
    }
    w.u8_(0x5A);
    Reader r(w.view());
    const auto kept = get_endpoints(r, 6);
    EXPECT_EQ(kept, (std::vector<std::string>{"a:1", "b:2", "c:3", "d:4", "e:5"}));
    EXPECT_EQ(r.u8_(), 0x5A);  // every entry was consumed
    EXPECT_TRUE(r.ok);

    Writer over;
    over.u8_(1);
    over.str(std::string(64, 'x'));
    Reader too_long(over.view());
    EXPECT_TRUE(get_endpoints(too_long, 6).empty());
}

TEST(OnlineRelay, GameTagsNeedAPlainId) {
    for (const char* id : {"zv3", "a.b-c_9"}) {
        Writer w;
        put_game_tag(w, {id, {1, 2, 3, {}}});
        const auto tag = get_game_tag(Reader(w.view()));
        ASSERT_TRUE(tag) << id;
        EXPECT_EQ(tag->version, (GameVersion{1, 2, 3, {}}));
    }
    // Upper case, an empty id and 33 characters are each refused.
    for (const std::string& id : {std::string("ZV3"), std::string(""), std::string(33, 'a')}) {
        Writer w;
        put_game_tag(w, {id, {}});
        EXPECT_FALSE(get_game_tag(Reader(w.view()))) << id;
    }
    EXPECT_FALSE(get_game_tag(Reader()));
}

TEST(OnlineRelay, PairKeysAreSymmetricAndNeverZeroOrOne) {
    EXPECT_EQ(pair_key(42, 1, 2), pair_key(42, 2, 1));
    EXPECT_NE(pair_key(42, 1, 2), pair_key(42, 1, 3));
    EXPECT_NE(pair_key(42, 1, 2), pair_key(43, 1, 2));
    EXPECT_GT(pair_key(0, 0, 0), 1u);
}

// The lengths 0, 1 and 15 cover an empty message, a lone tail byte, and one full 8-byte word with
// the longest tail, 7 bytes.
TEST(OnlineRelay, SipHashMatchesItsPublishedVectors) {
    std::uint8_t key[16];
    std::iota(key, key + 16, 0);
    Bytes message(15);
    std::iota(message.begin(), message.end(), 0);
    EXPECT_EQ(siphash24(key, {}), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(siphash24(key, ByteSpan(message).first(1)), 0x74f839c593dc67fdULL);
    EXPECT_EQ(siphash24(key, message), 0xa129ca6149be45e5ULL);
}

TEST(OnlineRelay, PlatformNames) {
    EXPECT_EQ(platform_name(RvPlatform::linux), "linux");
    EXPECT_EQ(platform_name(static_cast<RvPlatform>(9)), "unknown");
}

}  // namespace
}  // namespace trov::net
