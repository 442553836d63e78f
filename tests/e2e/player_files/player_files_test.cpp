#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/bytes/byte_writer.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

/// The head of a WAV file of one second of silence, 16-bit mono at 44.1 kHz.
Bytes wav_head() {
    constexpr std::uint32_t kRate = 44100;
    ByteWriter wav;
    wav.text("RIFF");
    wav.u32(36 + 2 * kRate);
    wav.text("WAVEfmt ");
    wav.u32(16);
    wav.u16(1);  // PCM
    wav.u16(1);
    wav.u32(kRate);
    wav.u32(2 * kRate);
    wav.u16(2);
    wav.u16(16);
    wav.text("data");
    wav.u32(2 * kRate);
    return wav.data();
}

/// A run on the sample disc that ends by itself after a few frames.
void play_briefly(const Game& game) {
    game.shot({sample_disc_path(), "--no-gpu"}, {{"TROV_SHOT_FRAME", "30"}});
}

// A real head, and gigabytes of zeros after it that a decoder's chunk walk would step through
// for hours: the scan gives the file up, and the program ends at once with its settings saved.
TEST(PlayerFiles, AMusicFileOfGigabytesOfZerosHoldsNeitherTheQuitNorTheSettings) {
    const Game game = Game::without_display();
    const std::string song = game.data.write("music/zeros.wav", wav_head());
    ASSERT_EQ(truncate(song.c_str(), 3ll << 30), 0);  // sparse: takes no room
    play_briefly(game);
    EXPECT_THAT(game.log(), EndsWith("Closed normally\n"));
    EXPECT_EQ(game.config().get("game", "disc"), sample_disc_path());
}

TEST(PlayerFiles, SongListsThatArePipesLetTheGameStartAndQuit) {
    const Game game = Game::without_display();
    Bytes silence = wav_head();
    silence.resize(silence.size() + 2 * 44100);
    game.data.write("music/silence.wav", silence);
    for (const char* list : {"music_songs.txt", "music_playlist.txt"}) {
        ASSERT_EQ(mkfifo(game.data.path(list).c_str(), 0600), 0);
    }
    play_briefly(game);
    EXPECT_THAT(game.log(), HasSubstr("music_songs.txt is not read: not a regular file"));
    EXPECT_THAT(game.log(), EndsWith("Closed normally\n"));
}

}  // namespace
}  // namespace trov::test
