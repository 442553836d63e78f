/*
 * Checks session codes and the join secrets built from them, as "code|server" with an optional
 * "|key". Codes are made, normalised, validated and formatted first, since secrets rely on those
 * rules in both directions.
 */
#include <gtest/gtest.h>

#include "net/relay/session_codes.h"

namespace trov::net {
namespace {

TEST(OnlineRelay, CodesAreBase31LeastSignificantFirst) {
    EXPECT_EQ(make_code(0), "22222222");
    EXPECT_EQ(make_code(1), "32222222");
    // 31 is 0 + 1 * 31, so the first digit is 0 ("2") and the second is 1 ("3").
    EXPECT_EQ(make_code(31), "23222222");
    EXPECT_TRUE(valid_code(make_code(0xFFFFFFFFFFFFFFFFULL)));
}

TEST(OnlineRelay, CodesAreNormalisedCheckedAndFormatted) {
    EXPECT_EQ(normalize_code("ab cd-efgh"), "ABCDEFGH");
    EXPECT_TRUE(valid_code("ABCDEFGH"));
    // Validation takes only the bare upper-case form, so typed text has to be normalised first.
    EXPECT_FALSE(valid_code("ABCD-EFGH"));
    EXPECT_FALSE(valid_code("ABCDEFGI"));
    EXPECT_FALSE(valid_code("abcdefgh"));
    EXPECT_EQ(format_code("ABCDEFGH"), "ABCD-EFGH");
    EXPECT_EQ(format_code("ABC"), "ABC");
}

TEST(OnlineRelay, JoinSecretsCarryTheCodeAndTheServer) {
    EXPECT_EQ(join_secret("relay:1", "ABCDEFGH"), "ABCDEFGH|relay:1");
    EXPECT_EQ(join_secret("", "ABCDEFGH"), "");
    EXPECT_EQ(join_secret("relay:1", "abcdefgh"), "");

    std::string server = "kept";
    std::string code = "kept";
    ASSERT_TRUE(parse_join_secret("abcd-efgh|relay:1", server, code));
    EXPECT_EQ(code, "ABCDEFGH");
    EXPECT_EQ(server, "relay:1");

    // The host's key, when the invitation carries one, comes last.
    const std::string key(64, 'a');
    EXPECT_EQ(join_secret("relay:1", "ABCDEFGH", key), "ABCDEFGH|relay:1|" + key);
    std::string host_key = "kept";
    ASSERT_TRUE(parse_join_secret("ABCDEFGH|relay:1|" + key, server, code, &host_key));
    EXPECT_EQ(server, "relay:1");
    EXPECT_EQ(host_key, key);
    // A valid secret without a key clears host_key, so a key from an earlier parse does not
    // linger.
    ASSERT_TRUE(parse_join_secret("ABCDEFGH|relay:1", server, code, &host_key));
    EXPECT_EQ(host_key, "");

    const std::string short_key = "ABCDEFGH|relay:1|" + std::string(63, 'a');
    // Of the right length, 64, but "G" is not a hexadecimal digit.
    const std::string odd_key = "ABCDEFGH|relay:1|" + std::string(63, 'a') + "G";
    const std::string no_server = "ABCDEFGH||" + key;
    for (const std::string& bad :
         {std::string("ABCDEFGH|"), std::string("|x"), std::string("ABCDEFGH"),
          std::string("ABCDEFG|x"), short_key, odd_key, no_server}) {
        // Refilled on each pass: a refused secret must leave all three outputs untouched, even
        // when its code part was good.
        server = "kept";
        code = "kept";
        host_key = "kept";
        EXPECT_FALSE(parse_join_secret(bad, server, code, &host_key)) << bad;
        EXPECT_EQ(server, "kept");
        EXPECT_EQ(code, "kept");
        EXPECT_EQ(host_key, "kept");
    }
}

}  // namespace
}  // namespace trov::net
