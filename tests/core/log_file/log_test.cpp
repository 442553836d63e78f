#include <gmock/gmock.h>

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_timer.h>

#include <string>

#include "core/log_file/crash_handlers.h"
#include "core/log_file/log_file.h"
#include "core/log_file/log_limiter.h"
#include "core/log_file/log_redactor.h"
#include "core/text/outside_text.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::MatchesRegex;

TEST(Log, HidesHomeAndUser) {
    const LogRedactor redactor("/home/player/", "player");
    EXPECT_EQ(redactor.apply("\\HOME\\player/saves"), "~/saves");
    EXPECT_EQ(redactor.apply("/mnt/player/x player"), "/mnt/<user>/x player");
    EXPECT_EQ(redactor.apply("/home/players"), "/home/players");
    EXPECT_EQ(LogRedactor("/", "al").apply("/al/x"), "/al/x");
    // A home folder that is no UTF-8, as a folder on Linux may be, as the log's lines hold it.
    const LogRedactor latin("/home/j\xFCrgen/", "j\xFCrgen");
    EXPECT_EQ(latin.apply(outside_text("/home/j\xFCrgen/saves")), "~/saves");
    EXPECT_EQ(latin.apply(outside_text("/mnt/j\xFCrgen/x")), "/mnt/<user>/x");
}

/// What the limiter passes on for one line, the key being the line itself.
std::string fed(LogLimiter& limiter, LogLevel level, std::string_view line) {
    std::string out;
    limiter.feed(level, line, line, out);
    return out;
}

TEST(Log, GrowsQuieterThenStops) {
    LogLimiter limiter{.soft_limit = 5, .hard_limit = 70};
    EXPECT_EQ(fed(limiter, LogLevel::info, "aaaa\n"), "aaaa\n");
    EXPECT_EQ(fed(limiter, LogLevel::info, "b\n"),
              "--- The log is long: only warnings and errors from here ---\n");
    EXPECT_EQ(fed(limiter, LogLevel::info, "c\n"), "");
    EXPECT_EQ(fed(limiter, LogLevel::warning, "dddd\n"), "dddd\n");
    EXPECT_EQ(fed(limiter, LogLevel::error, "e\n"),
              "--- The log is full: nothing more is written this session ---\n");
    EXPECT_EQ(fed(limiter, LogLevel::error, "f\n"), "");
}

TEST(Log, FileFoldsRepeatsAndKeepsThePreviousRun) {
    const test::TempDir dir;
    dir.write("trov.log", "earlier");
    ASSERT_TRUE(log_file::open(dir.path("")));
    for (int i = 0; i < 3; ++i) {
        log_message(LogLevel::info, "Race: lap %d", 1);
    }
    log_message(LogLevel::debug, "unseen");
    log_message(LogLevel::warning, "Race: off course\r\n");
    EXPECT_THAT(dir.read_text("trov.log"), EndsWith("off course\n")) << "warnings do not wait";
    log_file::close();

    EXPECT_EQ(dir.read_text("trov.prev.log"), "earlier");
    EXPECT_THAT(dir.read_text("trov.log"),
                MatchesRegex("Trovale 0.9.5 on [A-Za-z]+, started [-0-9]{10} [:0-9]{8}\n"
                             "[ .0-9]{9} INFO  Race: lap 1\n"
                             "        \\(repeated 2 more times\\)\n"
                             "[ .0-9]{9} WARN  Race: off course\n"
                             "Closed normally\n"));
}

// A folder's name, a peer's name or a file's title comes from anyone: what it holds of line breaks,
// terminal codes, reversing marks and broken UTF-8 is left out, so the line stays one line and
// says what it said; the home folder in it is still hidden.
TEST(Log, AMessageCannotForgeALineNorMoveTheTerminal) {
    const char* home = SDL_GetUserFolder(SDL_FOLDER_HOME);
    ASSERT_NE(home, nullptr);
    const test::TempDir dir;
    ASSERT_TRUE(log_file::open(dir.path("")));
    const std::string folder = std::string(home) + "mods/evil\n    1.000 ERROR forged\r";
    log_message(LogLevel::info, "Mod '%s': \x1b[2J\x1b]0;title\x07 \xE2\x80\xAEgnp.exe \xFF%s",
                folder.c_str(), "done");
    log_file::close();
    EXPECT_THAT(dir.read_text("trov.log"),
                MatchesRegex("[^\n]*\n"
                             "[ .0-9]{9} INFO  Mod '~/mods/evil    1.000 ERROR forged': "
                             "\\[2J\\]0;title gnp.exe done\n"
                             "Closed normally\n"));
}

TEST(Log, FileGetsTheHeldLinesOnceTheyAreDueWithoutANewLine) {
    const test::TempDir dir;
    ASSERT_TRUE(log_file::open(dir.path("")));
    log_message(LogLevel::info, "Online: hosting on UDP port 47630");
    // A second from now the held line is due, though nothing more has been logged.
    log_file::flush_due(SDL_GetTicks() + 1000);
    EXPECT_THAT(dir.read_text("trov.log"), EndsWith("Online: hosting on UDP port 47630\n"));
    log_file::close();
}

// A line logged in a race tick is made in room the log keeps: once the first lines have been
// written, the plain line, its repeat folded into a count and a warning with the home folder hidden
// allocate nothing, and reach the file as they always have.
TEST(Log, ALineAllocatesNothingOnceTheLogHasWrittenOne) {
    const char* home = SDL_GetUserFolder(SDL_FOLDER_HOME);
    ASSERT_NE(home, nullptr);
    const test::TempDir dir;
    ASSERT_TRUE(log_file::open(dir.path("")));
    const auto log_lines = [home] {
        log_message(LogLevel::info, "Race: lap %d %s %.3f s", 2, "arden_coupe_99", 69.612);
        log_message(LogLevel::info, "Race: lap %d %s %.3f s", 2, "arden_coupe_99", 69.612);
        log_message(LogLevel::warning, "Replay: could not write %sreplays/crestpark.rpl", home);
    };
    log_lines();
    constexpr int kRounds = 3;
    const std::size_t before = test::allocation_count();
    for (int round = 0; round < kRounds; ++round) {
        log_lines();
    }
    EXPECT_EQ(test::allocation_count() - before, 0u);
    log_file::close();

    std::string round;
    round += "[ .0-9]{9} INFO  Race: lap 2 arden_coupe_99 69.612 s\n";
    round += "        \\(repeated 1 more time\\)\n";
    round += "[ .0-9]{9} WARN  Replay: could not write ~/replays/crestpark.rpl\n";
    std::string expected = "[^\n]*\n";
    for (int i = 0; i <= kRounds; ++i) {
        expected += round;
    }
    EXPECT_THAT(dir.read_text("trov.log"), MatchesRegex(expected + "Closed normally\n"));
}

/// Nothing may catch what `crash_test` throws, not even the test framework.
void crash_with_log(const std::string& folder, const char* kind) noexcept {
    log_file::open(folder);
    log_message(LogLevel::info, "buffered");
    platform::crash_test(kind);
}

TEST(LogDeathTest, CrashesLeaveTheirCauseAfterTheBufferedLines) {
    const std::pair<const char*, std::string> cases[] = {
        {"abort", "Closed by abort\\(\\)\n$"},
        {"segv", "Crashed: SIGSEGV \\(invalid memory access\\) at address 0x[0-9a-f]+\n  #00 "},
        {"throw", "Closed by an uncaught error: TROV_CRASH_TEST: could not read ~/test.bin\n$"},
    };
    for (const auto& [kind, ending] : cases) {
        const test::TempDir dir;
        EXPECT_DEATH(crash_with_log(dir.path(""), kind), "");
        EXPECT_THAT(dir.read_text("trov.log"), ContainsRegex("buffered\n" + ending));
    }
}

}  // namespace
}  // namespace trov
