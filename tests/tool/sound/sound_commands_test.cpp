/*
 * Runs the sound commands of zv3tool on the sample disc and checks their reports and the WAV files
 * they render. The surveys are judged by the counts they print. Renderings are opened again with
 * the program's own music reader, through listen, which measures length and loudness instead of
 * comparing samples. Failing runs must return 1, name the cause and keep no WAV file where that is
 * checked.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "audio/music/music_file.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;

const std::string kTool = test::program_path("zv3tool");
const std::string kDisc = test::sample_disc_path();

/// The frames of a WAV file and its loudest sample.
struct Heard {
    std::uint64_t frames = 0;
    int loudest = 0;
};

// Reads the whole file in blocks of up to 4800 frames until a read returns 0. A file that does not
// open fails the test and gives zero frames, since EXPECT does not stop the function and the loop
// tests the stream itself.
Heard listen(const std::string& path) {
    const std::unique_ptr<MusicStream> stream = open_music_file(path, false);
    EXPECT_NE(stream, nullptr) << path;
    Heard heard;
    // Room for 4800 frames of two channels, so the reader must not deliver more than stereo.
    std::vector<std::int16_t> buffer(2 * 4800);
    for (std::size_t got; stream && (got = stream->read(buffer.data(), 4800)) > 0;) {
        heard.frames += got;
        for (std::size_t i = 0; i < got * stream->channels(); ++i) {
            // Taken as int, because 32768, the size of the lowest sample, does not fit in 16 bits.
            heard.loudest = std::max(heard.loudest, std::abs(int{buffer[i]}));
        }
    }
    return heard;
}

TEST(SoundCommands, EveryBankOfTheSampleDiscPasses) {
    const test::ProcessResult survey = run({kTool, "sound-survey", kDisc});
    EXPECT_EQ(survey.status, 0) << survey.out;
    std::smatch counts;
    // Captures banks passed and banks in all, first for ENGN and then for INST.
    const std::regex summary(R"(ENGN (\d+)/(\d+) banks \(\d+ layers\), INST (\d+)/(\d+) banks)");
    ASSERT_TRUE(std::regex_search(survey.out, counts, summary)) << survey.out;
    EXPECT_EQ(counts[1], counts[2]);
    EXPECT_EQ(counts[3], counts[4]);
    // Without this, a survey that found no ENGN banks would pass as 0/0.
    EXPECT_GT(std::stoi(counts[2]), 0);
    EXPECT_THAT(survey.out, testing::Not(HasSubstr("unresolved")));
    const test::ProcessResult sequences = run({kTool, "seq-survey", kDisc});
    EXPECT_EQ(sequences.status, 0) << sequences.out;
    EXPECT_THAT(sequences.out, HasSubstr("undefined event bytes: 0; unbalanced loops: 0\n"));
}

TEST(SoundCommands, RenderingsAreHeard) {
    const test::TempDir dir;
    const std::vector<std::vector<std::string>> commands = {
        {kTool, "seq-wav", kDisc, "0", dir.path("seq.wav"), "--loops=1"},
        {kTool, "se-wav", kDisc, "cancel", dir.path("se.wav"), "1.5"},
        {kTool, "engine-wav", kDisc, "1", "0", dir.path("engine.wav")},
        {kTool, "engine-wav", kDisc, "ev:2", "0", dir.path("ev.wav"), "9", dir.path("log.txt")}};
    for (const std::vector<std::string>& command : commands) {
        const test::ProcessResult result = run(command);
        EXPECT_EQ(result.status, 0) << command[1] << ": " << result.err;
    }
    // The 1.5 seconds asked for, at 48000 frames a second. The engine run is given no length and
    // renders 672000 frames, or 14 seconds.
    EXPECT_EQ(listen(dir.path("se.wav")).frames, 72000u);
    EXPECT_EQ(listen(dir.path("engine.wav")).frames, 672000u);
    for (const char* name : {"seq.wav", "se.wav", "engine.wav", "ev.wav"}) {
        // Full scale is 32767, so this only rules out silence or near silence.
        EXPECT_GT(listen(dir.path(name)).loudest, 1000) << name;
    }
    const std::string log = dir.read_text("log.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 840);
    // The first engine layer lies above 800 rpm, so the engine idles there.
    EXPECT_TRUE(log.starts_with("0.0000 1500 0.00 ")) << log.substr(0, 80);
}

TEST(SoundCommands, ALogThatCannotBeWrittenFailsTheRun) {
    const test::TempDir dir;
    const test::ProcessResult result =
        run({kTool, "engine-wav", kDisc, "1", "0", dir.path("engine.wav"), "2", dir.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("failed to write " + dir.path()));
    EXPECT_FALSE(std::filesystem::exists(dir.path("engine.wav"))) << "a run that failed keeps none";
}

TEST(SoundCommands, NamesTheEffectsThatAreNotThere) {
    const test::TempDir dir;
    // Names are matched by case: the lower-case cancel is rendered in a test above.
    const test::ProcessResult result = run({kTool, "se-wav", kDisc, "CANCEL", dir.path("x.wav")});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, testing::EndsWith("\nno effect named CANCEL\n"));
}

}  // namespace
}  // namespace trov
