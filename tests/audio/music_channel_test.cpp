// The channel between a piece of music and the audio thread, given pieces that a damaged or odd
// file can make.

#include "audio/music_channel.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <cmath>

#include "tests/audio/music_output.h"

namespace trov {
namespace {

/// A piece of `frames` frames of one value, with the rate and channels it is made with.
class FlatPiece : public MusicStream {
public:
    FlatPiece(std::uint32_t rate, std::uint32_t channels, std::uint64_t frames)
        : rate(rate), channel_count(channels), frames(frames) {}

    std::uint32_t sample_rate() const override { return rate; }
    std::uint32_t channels() const override { return channel_count; }
    std::uint64_t total_frames() const override { return frames; }
    std::size_t read(std::int16_t* out, std::size_t wanted) override {
        const std::size_t given = std::min<std::uint64_t>(wanted, frames - next);
        std::fill(out, out + given * channel_count, std::int16_t{1000});
        next += given;
        return given;
    }
    double position_seconds() const override { return rate ? double(next) / rate : 0.0; }

private:
    std::uint32_t rate;
    std::uint32_t channel_count;
    std::uint64_t frames;
    std::uint64_t next = 0;
};

class MusicChannelTest : public test::MusicOutputTest {
protected:
    MusicChannelTest() : MusicOutputTest({SDL_AUDIO_S16LE, 2, 44100}) {}

    /// What the audio thread does each time the device wants more.
    int fed_bytes(int bytes) {
        SDL_LockAudioStream(output);
        channel.feed(output, bytes);
        const int queued = SDL_GetAudioStreamQueued(output);
        SDL_UnlockAudioStream(output);
        return queued;
    }

    MusicChannel channel;
};

// A piece plays to its end, and its length and position are those of its frames.
TEST_F(MusicChannelTest, APiecePlaysItsFramesToTheEnd) {
    channel.play(output, std::make_unique<FlatPiece>(44100, 2, 22050));
    EXPECT_TRUE(channel.playing());
    EXPECT_DOUBLE_EQ(channel.length(), 0.5);
    EXPECT_GT(fed_bytes(4096), 0);
    while (channel.playing()) {
        fed_bytes(1 << 16);
    }
    EXPECT_DOUBLE_EQ(channel.position(), 0.5);
}

// A piece that names no rate or no channels gives the audio thread nothing to divide by: it has
// ended before it starts, its length is 0, and a capture hears silence.
TEST_F(MusicChannelTest, APieceWithoutRateOrChannelsEndsAtOnce) {
    struct Case {
        std::uint32_t rate;
        std::uint32_t channels;
    };
    for (const Case c : {Case{0, 2}, Case{44100, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        channel.play(output, std::make_unique<FlatPiece>(c.rate, c.channels, 1000));
        EXPECT_EQ(fed_bytes(4096), 0);
        EXPECT_FALSE(channel.playing());
        EXPECT_EQ(channel.length(), 0.0);
        EXPECT_TRUE(std::isfinite(channel.delivered_position(output)));

        channel.begin_capture(output);
        std::vector<std::int16_t> heard(2 * 480, 7);
        channel.capture(heard);
        channel.end_capture();
        EXPECT_THAT(heard, testing::Each(0));
    }
}

}  // namespace
}  // namespace trov
