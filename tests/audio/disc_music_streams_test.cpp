// The disc's music streams that are made once and reused from piece to piece, with a thread of
// their own reading the piece that plays, as SDL's audio thread does, while the main thread opens
// the next piece in the other stream.

#include "audio/disc_music_streams.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "audio/music_channel.h"
#include "core/bytes/byte_writer.h"
#include "core/bytes/format_error.h"
#include "sample/disc/memory_reader.h"
#include "sample/disc/volume_writer.h"
#include "sample/sound/writers.h"
#include "tests/audio/music_output.h"
#include "tests/support/allocations/allocation_count.h"

namespace trov {
namespace {

constexpr std::uint32_t kRate = 44100;
constexpr int kPieces = 5;

/// A mono piece of plain samples, every one of them `value`, in blocks of `interleave` bytes.
Bytes flat_piece(std::int16_t value, std::uint32_t samples, std::uint32_t interleave) {
    ByteWriter out;
    out.text("SShd");
    for (const std::uint32_t word : {24u, AdsHeader::kPcm, kRate, 1u, interleave, ~0u, 0u}) {
        out.u32(word);
    }
    out.text("SSbd");
    out.u32(2 * samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        out.u16(static_cast<std::uint16_t>(value));
    }
    return out.take();
}

std::int16_t value_of(int piece) {
    return static_cast<std::int16_t>(1000 * (piece + 1));
}

std::string path_of(int piece) {
    return "bgm/piece" + std::to_string(piece) + ".ads";
}

std::uint32_t length_of(int piece) {
    return 3000 + 700 * piece;
}

/// Pieces of different lengths and blocks, each of its own value, on a volume in memory.
Bytes pieces_part() {
    sample::VolumeFiles files;
    for (int piece = 0; piece < kPieces; ++piece) {
        files[path_of(piece)] = {flat_piece(value_of(piece), length_of(piece), 16u << piece)};
    }
    return sample::write_volume(files);
}

class DiscMusicStreamsTest : public test::MusicOutputTest {
protected:
    DiscMusicStreamsTest() : MusicOutputTest({SDL_AUDIO_S16LE, 1, static_cast<int>(kRate)}) {}

    const Volume::Entry& file(int piece) const { return *volume.find(path_of(piece)); }

    Bytes part = pieces_part();
    sample::MemoryReader reader{part};
    Volume volume{reader, 0, part.size(), "V"};
    MusicChannel channel;
    DiscMusicStreams streams;
};

/// Takes what the channel plays, a piece of it at a time, as the audio thread does: with the
/// output locked, the channel fills it and the samples are taken out.
class Listener {
public:
    Listener(MusicChannel& channel, SDL_AudioStream* output)
        : thread([this, &channel, output] { listen(channel, output); }) {}
    ~Listener() {
        done = true;
        thread.join();
    }

    /// Waits until the thread has taken what the channel played after the call.
    std::int16_t heard_next() {
        const int from = rounds.load();
        while (rounds.load() < from + 2) {
            std::this_thread::yield();
        }
        return last.load();
    }

    /// Pieces whose samples were not all of one value, as a piece being opened under the reader
    /// would give.
    std::atomic<int> mixed = 0;

private:
    void listen(MusicChannel& channel, SDL_AudioStream* output) {
        constexpr int kBytes = 512;
        std::int16_t samples[kBytes / 2];
        while (!done) {
            SDL_LockAudioStream(output);
            channel.feed(output, kBytes);
            const int got = std::max(SDL_GetAudioStreamData(output, samples, kBytes), 0) / 2;
            SDL_UnlockAudioStream(output);
            const bool one_value = std::all_of(samples, samples + got,
                                               [&](std::int16_t s) { return s == samples[0]; });
            mixed += one_value ? 0 : 1;
            last = got > 0 ? samples[0] : 0;
            ++rounds;
        }
    }

    std::atomic<bool> done = false;
    std::atomic<int> rounds = 0;
    std::atomic<std::int16_t> last = 0;
    std::thread thread;
};

// Hundreds of pieces, each opened while the last one is still being read: the piece that plays
// goes on untouched until the channel takes the new one, which then plays from its start, and
// the channel's stop lets go of the piece it played.
TEST_F(DiscMusicStreamsTest, TheNextPieceOpensBesideTheOneBeingReadAndTakesItsPlace) {
    Listener listener(channel, output);
    int playing = -1;
    for (int change = 0; change < 300; ++change) {
        const int piece = change % kPieces;
        if (change % 7 == 0) {
            streams.keep_room(volume, file((change / 7) % kPieces), channel);
        }
        AdsStream& next = streams.open(volume, file(piece), true, channel);
        EXPECT_EQ(listener.heard_next(), playing < 0 ? 0 : value_of(playing)) << change;
        channel.play_borrowed(output, next);
        EXPECT_EQ(listener.heard_next(), value_of(piece)) << change;
        playing = piece;
        if (change % 11 == 10) {
            channel.play(output, nullptr);
            EXPECT_EQ(listener.heard_next(), 0) << change;
            playing = -1;
        }
    }
    EXPECT_EQ(listener.mixed.load(), 0);
}

// Once both streams have room for the pieces' blocks, opening and reading one takes no new
// memory, whichever stream it lands in.
TEST_F(DiscMusicStreamsTest, PiecesThatTheStreamsHaveRoomForOpenAndReadWithoutAllocating) {
    for (int piece = 0; piece < kPieces; ++piece) {
        streams.keep_room(volume, file(piece), channel);
    }
    constexpr std::size_t kRead = 4096;
    std::int16_t samples[kRead];
    const std::size_t before = test::allocation_count();
    for (int change = 0; change < 2 * kPieces; ++change) {
        const int piece = (3 * change) % kPieces;
        AdsStream& next = streams.open(volume, file(piece), false, channel);
        ASSERT_EQ(next.read(samples, kRead), std::min<std::size_t>(kRead, length_of(piece)));
        EXPECT_EQ(samples[0], value_of(piece));
        channel.play_borrowed(output, next);
    }
    EXPECT_EQ(test::allocation_count() - before, 0u);
}

/// Every sample of a piece, to its end.
Samples every_sample(MusicStream& stream) {
    Samples samples;
    std::int16_t chunk[1000];
    while (const std::size_t frames = stream.read(chunk, 1000 / stream.channels())) {
        samples.insert(samples.end(), chunk, chunk + frames * stream.channels());
    }
    return samples;
}

// The decoder's state, the blocks and the place in the file start over: a piece reopened in a
// stream that has played others, part way or to the end, gives the very samples of a stream made
// for it alone.
TEST_F(DiscMusicStreamsTest, AReopenedStreamGivesTheSamplesOfAFreshOne) {
    Samples wave(2 * 30000);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        wave[i] = static_cast<std::int16_t>((i * 7919) % 20000 - 10000);
    }
    const Bytes stereo = sample::write_ads(wave, 2);
    const Bytes mono = sample::write_ads(std::span(wave).first(20000), 1, 22050);
    const Bytes part = sample::write_volume({{"s.ads", {stereo}}, {"m.ads", {mono}}});
    sample::MemoryReader bytes(part);
    const Volume disc(bytes, 0, part.size(), "V");
    std::int16_t some[300];
    for (const auto& [path, file] :
         {std::pair{"m.ads", &mono}, {"s.ads", &stereo}, {"m.ads", &mono}}) {
        const auto shared = std::make_shared<const Bytes>(*file);
        const auto fresh = open_ads_music(memory_range_reader(shared), shared->size());
        AdsStream& reopened = streams.open(disc, *disc.find(path), false, channel);
        EXPECT_EQ(every_sample(reopened), every_sample(*fresh)) << path;
        reopened.read(some, 100);
    }
    AdsStream& part_way = streams.open(disc, *disc.find("s.ads"), false, channel);
    part_way.read(some, 150);
    const auto shared = std::make_shared<const Bytes>(mono);
    EXPECT_EQ(every_sample(streams.open(disc, *disc.find("m.ads"), false, channel)),
              every_sample(*open_ads_music(memory_range_reader(shared), shared->size())));
}

TEST_F(DiscMusicStreamsTest, APieceThatIsNoStreamIsRefusedAndThePieceThatPlaysGoesOn) {
    AdsStream& first = streams.open(volume, file(0), true, channel);
    channel.play_borrowed(output, first);
    sample::VolumeFiles files{{"bgm/short.ads", {Bytes(12, 7)}}};
    const Bytes other = sample::write_volume(files);
    sample::MemoryReader other_reader(other);
    const Volume small(other_reader, 0, other.size(), "W");
    EXPECT_THROW(streams.open(small, *small.find("bgm/short.ads"), true, channel), FormatError);
    EXPECT_TRUE(channel.reads(first));
    std::int16_t samples[16];
    EXPECT_EQ(first.read(samples, 16), 16u);
    EXPECT_EQ(samples[15], value_of(0));
}

}  // namespace
}  // namespace trov
