// The log of what strangers send: once a minute for each peer and kind, and no more peers than
// its tables hold, however many addresses a stranger forges.

#include "net/session/links/noise_log.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace trov::net {
namespace {

constexpr double kStart = 1'000'000;

/// A peer's address, only ever held in memory.
Address peer(std::uint16_t number, std::uint16_t port = 5000) {
    std::uint8_t bytes[16] = {0xFD};
    bytes[14] = static_cast<std::uint8_t>(number >> 8);
    bytes[15] = static_cast<std::uint8_t>(number);
    return Address::ipv6(bytes, port);
}

std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(NoiseLog, EachPeerAndKindOnceAMinute) {
    test::LogCapture log;
    NoiseLog noise;
    noise.stray(peer(1, 5000), kStart);
    noise.stray(peer(1, 5001), kStart + 1000);  // the same machine on another port
    noise.refused(peer(1), "malformed hello", kStart + 1000);
    noise.stray(peer(2), kStart + 2000);
    EXPECT_EQ(lines(log.text()), 3u);
    noise.stray(peer(1), kStart + NoiseLog::kQuietTime);
    EXPECT_EQ(lines(log.text()), 4u);
    EXPECT_NE(log.text().find("Online: refused a newcomer at [fd00::1]:5000: malformed hello"),
              std::string::npos);
}

TEST(NoiseLog, EachReasonOfARefusalHasALineOfItsOwn) {
    test::LogCapture log;
    NoiseLog noise;
    noise.refused(peer(1), "malformed hello", kStart);
    noise.refused(peer(1), "the session is full", kStart + 10);
    noise.refused(peer(1), "malformed hello", kStart + 20);
    EXPECT_EQ(lines(log.warnings()), 2u);
    EXPECT_NE(log.warnings().find("the session is full"), std::string::npos);
}

TEST(NoiseLog, AFloodIsMoreThanItsRateInOneSecond) {
    test::LogCapture log;
    NoiseLog noise;
    for (int i = 0; i < NoiseLog::kFloodRate; ++i) {
        noise.count(peer(1), kStart + i * 0.09);
    }
    EXPECT_TRUE(log.warnings().empty());
    noise.count(peer(1), kStart + 1001);  // a new second begins
    for (int i = 0; i < NoiseLog::kFloodRate; ++i) {
        noise.count(peer(1), kStart + 1001);
    }
    EXPECT_EQ(lines(log.warnings()), 1u);
}

TEST(NoiseLog, ForgedAddressesFillNoMoreThanItsTables) {
    test::LogCapture log;
    NoiseLog noise;
    for (std::uint16_t number = 0; number < 1000; ++number) {
        noise.stray(peer(number), kStart);
    }
    EXPECT_EQ(lines(log.text()), NoiseLog::kMaxPeers);
    // Once the first have had their minute, others have their turn.
    noise.stray(peer(999), kStart + NoiseLog::kQuietTime);
    EXPECT_EQ(lines(log.text()), NoiseLog::kMaxPeers + 1);
}

}  // namespace
}  // namespace trov::net
