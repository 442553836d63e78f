#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/bytes/byte_writer.h"
#include "core/documents/ini_paths.h"
#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

namespace fs = std::filesystem;

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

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

/// The settings screen on its General page after the keys of `keys`, a few frames on.
Shot settings_after(const Game& game, const std::string& keys) {
    return game.shot({sample_disc_path(), "--no-gpu", "--screen", "settings"},
                     {{"TROV_KEY_SCRIPT", keys}, {"TROV_SHOT_FRAME", "14"}});
}

/// Down to the speed units, and on to the next of them.
constexpr const char* kChangeUnits = "wait:2;tap:Down;wait:2;tap:Right";
/// Confirms the first row, "Save these settings over it", and picks "Replace".
constexpr const char* kSaveOver = "wait:2;tap:Return;wait:2;tap:Right;wait:2;tap:Return";

/// The rule that a heading of the settings draws right of its name, at the height of the first
/// row: there only when the page begins with the heading of the settings file.
Color first_row_rule(const Shot& settings) {
    return settings.at(200, 55.5f);
}

// A config.ini that cannot be read is said on the settings screen, is kept as it is whatever
// changes, and is written over only when the player chooses to.
TEST(PlayerFiles, ASettingsFileThatCannotBeReadIsShownAndKeptUntilThePlayerSavesOverIt) {
    const Game plain = Game::without_display();
    const Shot usual = settings_after(plain, "");
    const Color heading_rule = usual.at(200, 91.5f);  // right of "Expert mode"
    ASSERT_NE(first_row_rule(usual), heading_rule);

    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"too large",
         [](const std::string& path) {
             std::ofstream(path) << "[race]\nunits = kmh\n";
             fs::resize_file(path, IniDocument::kLargestFile + 1);
         },
         "16777217 bytes, more than 16777216"},
        {"a folder", [](const std::string& path) { fs::create_directory(path); },
         "a folder, not a file"},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Game game = Game::without_display();
        const std::string path = game.data.path("config.ini");
        c.make(path);
        const fs::file_status before = fs::status(path);
        const auto size = [&] { return fs::is_regular_file(path) ? fs::file_size(path) : 0; };
        const std::uintmax_t size_before = size();

        EXPECT_EQ(first_row_rule(settings_after(game, kChangeUnits)), heading_rule);
        EXPECT_THAT(game.log(), HasSubstr(std::string("config.ini is not read: ") + c.reason));
        EXPECT_EQ(fs::status(path).type(), before.type());
        EXPECT_EQ(size(), size_before);
        EXPECT_THAT(game.log(), EndsWith("Closed normally\n"));
    }
    const Game game = Game::without_display();
    fs::resize_file(game.data.write("config.ini", "[race]\nunits = kmh\n"),
                    IniDocument::kLargestFile + 1);
    EXPECT_NE(first_row_rule(settings_after(game, kSaveOver)), heading_rule);
    EXPECT_EQ(game.config().get("game", "disc"), sample_disc_path());
}

TEST(PlayerFiles, AReadOnlySettingsFileStaysReadOnlyAndSaysSo) {
    const Game game = Game::without_display();
    const std::string path = game.data.write("config.ini", "[race]\nunits = kmh\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Shot settings = settings_after(game, "wait:2;tap:Right");
    EXPECT_EQ(first_row_rule(settings), settings_after(Game::without_display(), "").at(200, 91.5f));
    EXPECT_EQ(game.data.read_text("config.ini"), "[race]\nunits = kmh\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_THAT(game.log(), HasSubstr("config.ini is read-only"));
}

// A file system allows any byte in a name but '/' and NUL.
TEST(PlayerFiles, ADiscWhosePathHoldsALineBreakIsReopenedNextStart) {
    const Game game = Game::without_display();
    const std::string path = game.data.path("discs/line\nbreak \x01\\.iso");
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(sample_disc_path(), path);
    game.shot({path, "--no-gpu", "--hub"}, {{"TROV_SHOT_FRAME", "2"}});
    // The log keeps no line break of a name; config.ini keeps the name whole.
    EXPECT_EQ(path_value(game.config(), "game", "disc"), path);
    EXPECT_EQ(path_value(game.config(), "game", "recent1"), path);

    game.shot({"--no-gpu", "--hub"}, {{"TROV_SHOT_FRAME", "2"}});
    EXPECT_THAT(game.log(), HasSubstr("INFO  Opened "));
    EXPECT_THAT(game.log(), Not(HasSubstr("Remembered disc image not available")));
}

}  // namespace
}  // namespace trov::test
