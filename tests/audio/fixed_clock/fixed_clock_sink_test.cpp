#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

#include "audio/audio_engine.h"
#include "audio/files/music_stream.h"
#include "audio/fixed_clock_sink.h"
#include "audio/formats.h"
#include "core/time/frame_clock.h"

namespace trov {
namespace {

constexpr std::uint64_t kFrameNs = 16666667;

/// Silence at the device's own rate, so that nothing is resampled on its way out.
class Silence : public MusicStream {
public:
    std::uint32_t sample_rate() const override { return kMusicSpec.freq; }
    std::uint32_t channels() const override { return 2; }
    std::uint64_t total_frames() const override { return kLength; }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const std::size_t count = std::min<std::size_t>(frames, kLength - read_);
        std::fill_n(out, 2 * count, 0);
        read_ += count;
        return count;
    }
    double position_seconds() const override {
        return static_cast<double>(read_) / kMusicSpec.freq;
    }

private:
    static constexpr std::uint64_t kLength = 60 * 44100;
    std::uint64_t read_ = 0;
};

TEST(FixedClockSink, EachFrameTakesItsShareAndTheFractionsAddUp) {
    struct Case {
        int rate;
        std::int64_t first_frame;
        std::int64_t in_a_minute;
    };
    for (const Case& c :
         {Case{44100, 735, 2'646'000}, Case{48000, 800, 2'880'000}, Case{22050, 367, 1'323'000}}) {
        FixedClockSink sink(c.rate, 4);
        std::int64_t taken = sink.frames_for(kFrameNs);
        EXPECT_EQ(taken, c.first_frame) << c.rate;
        for (int frame = 1; frame < 3600; ++frame) {
            taken += sink.frames_for(kFrameNs);
        }
        EXPECT_EQ(taken, c.in_a_minute) << c.rate << " Hz: no sample lost or gained";
    }
}

class FixedClockEngine : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_Init(SDL_INIT_AUDIO)) << SDL_GetError();
        frame_clock::set_fixed();
    }
    void TearDown() override { SDL_Quit(); }

    static void run_frames(AudioEngine& engine, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            frame_clock::step(kFrameNs);
            engine.advance_fixed_clock(kFrameNs);
        }
    }
};

TEST_F(FixedClockEngine, TheMusicPlaysExactlyTheFramesTimeAndWaitsWhilePaused) {
    AudioEngine engine;
    ASSERT_EQ(engine.device(), 0u) << "no device opens on a fixed clock";
    ASSERT_TRUE(engine.start_stream(std::make_unique<Silence>(), "silence", 1.0f, true));
    run_frames(engine, 60);
    EXPECT_DOUBLE_EQ(engine.music_audible_position(), 1.0);
    engine.pause_music();
    run_frames(engine, 30);
    EXPECT_DOUBLE_EQ(engine.music_audible_position(), 1.0);
    engine.resume_music();
    run_frames(engine, 30);
    EXPECT_DOUBLE_EQ(engine.music_audible_position(), 1.5);
}

}  // namespace
}  // namespace trov
