/*
 * Runs the movie and still commands of zv3tool on the sample disc and has outside programs judge
 * the results: ffprobe counts frames, ffmpeg decodes the same movie for comparison, and pngcheck
 * examines the written pictures. The tool's own YUV dump then serves as an exact reference for its
 * comparison command. A last test feeds it broken movies and a still whose name points outside the
 * output folder, and checks both the messages and that no file appears.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <regex>

#include "sample/disc/content.h"
#include "sample/video/ipu_writer.h"
#include "sample/video/stills.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;
using testing::Not;

const std::string kTool = test::program_path("zv3tool");
const std::string kDisc = test::sample_disc_path();

// Directory iteration has no fixed order, so the paths are sorted. The iterator throws for a
// folder that does not exist, which callers have to rule out first.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(VideoCommands, EveryMovieOfTheSampleDiscDecodesAndOnlyTheEndingIsStacked) {
    const test::ProcessResult survey = run({kTool, "video-survey", kDisc});
    EXPECT_EQ(survey.status, 0) << survey.out;
    EXPECT_THAT(survey.out, HasSubstr("9/9 movies decode without errors"));
    EXPECT_THAT(survey.out, Not(HasSubstr("PTS-NONMONOTONIC")));
    // A dot does not match a newline in this regex dialect, so the captured name and the mark
    // belong to the same row.
    const std::regex stacked(R"(\n(\S+) .*field-split)");
    std::vector<std::string> split;
    for (auto it = std::sregex_iterator(survey.out.begin(), survey.out.end(), stacked);
         it != std::sregex_iterator(); ++it) {
        split.push_back((*it)[1]);
    }
    EXPECT_THAT(split, testing::ElementsAre("stream/ending_long_full.pss"));

    const test::ProcessResult info = run({kTool, "video-info", kDisc, "stream/opening.pss"});
    EXPECT_EQ(info.status, 0);
    EXPECT_THAT(info.out, HasSubstr("video: 640x448 @ 29.970 fps"));
    EXPECT_THAT(info.out, HasSubstr("audio: PS-ADPCM 48000 Hz x 2 ch"));
    EXPECT_THAT(info.out, testing::ContainsRegex("stream E0: .*\nstream BD/00: "));
    EXPECT_THAT(info.out, HasSubstr("pictures: 240 "));

    const test::ProcessResult pal = run(
        {kTool, "video-info", test::sample_disc_path("sample-pal.iso"), "stream/title_full.pss"});
    EXPECT_THAT(pal.out, HasSubstr("video: 640x512 @ 25.000 fps"));
}

TEST(VideoCommands, OurDecodeMatchesFfmpegsDecodeOfTheExtractedMovie) {
    const test::TempDir dir;
    ASSERT_EQ(run({kTool, "extract", kDisc, "stream/opening.pss", dir.path()}).status, 0);
    const std::string movie = dir.path("stream/opening.pss");
    // With -count_frames ffprobe decodes the stream and counts what comes out, rather than
    // trusting a header. It prints the fields in its own order, not in the order asked for.
    const test::ProcessResult probe =
        run({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
             "stream=nb_read_frames,width,height", "-of", "csv=p=0", movie});
    EXPECT_THAT(probe.out, HasSubstr("640,448,240"));  // every one of our frames

    // The passthrough mode stops ffmpeg from repeating or dropping frames to even out the timing,
    // which would shift every later comparison. The tool reads the reference from standard input,
    // given as a dash.
    const std::string pipe = "ffmpeg -v error -i " + movie +
                             " -map 0:v:0 -fps_mode passthrough -f rawvideo -pix_fmt yuv420p - | " +
                             kTool + " video-psnr " + kDisc + " stream/opening.pss - quiet";
    const test::ProcessResult psnr = run({"sh", "-c", pipe});
    // A shell pipeline returns the status of its last command, so this is the tool's status and
    // not that of ffmpeg.
    EXPECT_EQ(psnr.status, 0) << psnr.out << psnr.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(psnr.out, match, std::regex(R"(PSNR min ([0-9.]+))")))
        << psnr.out;
    // This is the worst frame, not the mean. At 50 dB the mean squared error is 65025 / 100000,
    // about 0.65, so samples are typically off by less than one step.
    EXPECT_GE(std::stod(match[1]), 50.0);
    EXPECT_THAT(psnr.out, HasSubstr("ours 240 frames, reference 240 frames"));

    // Against our own dump every frame is identical; a frame more is a mismatch.
    const std::string yuv = dir.path("ours.yuv");
    EXPECT_EQ(run({kTool, "video-yuv", kDisc, "stream/title_full.pss", yuv}).out,
              "60 frames 640x448\n");
    const test::ProcessResult same =
        run({kTool, "video-psnr", kDisc, "stream/title_full.pss", yuv, "q"});
    EXPECT_EQ(same.status, 0);
    EXPECT_THAT(same.out, HasSubstr("60 identical, max sample diff 0"));
    const std::string shorter = dir.path("shorter.yuv");
    // The last argument limits the dump to 59 of the 60 frames, which leaves the reference one
    // frame short.
    run({kTool, "video-yuv", kDisc, "stream/title_full.pss", shorter, "59"});
    const test::ProcessResult fewer =
        run({kTool, "video-psnr", kDisc, "stream/title_full.pss", shorter, "q"});
    EXPECT_EQ(fewer.status, 1);
    EXPECT_THAT(fewer.out, HasSubstr("ours 60 frames, reference 59 frames"));

    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. The tool has to
    // notice the failed write, not just a failed open.
    const test::ProcessResult full =
        run({kTool, "video-yuv", kDisc, "stream/title_full.pss", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.err, HasSubstr("cannot write /dev/full"));
}

TEST(VideoCommands, SoundPicturesAndStillsAreWrittenForOutsideTools) {
    const test::TempDir dir;
    const std::string wav = dir.path("opening.wav");
    EXPECT_EQ(run({kTool, "video-wav", kDisc, "stream/opening.pss", wav}).status, 0);
    const test::ProcessResult probe = run({"ffprobe", "-v", "error", "-show_entries",
                                           "stream=sample_rate,channels", "-of", "csv=p=0", wav});
    EXPECT_EQ(probe.out, "48000,2\n");
    // The volumedetect filter reports through ffmpeg's log, which goes to standard error, so the
    // match below searches err.
    const test::ProcessResult volume = run({"ffmpeg", "-hide_banner", "-nostdin", "-i", wav, "-af",
                                            "volumedetect", "-f", "null", "-"});
    std::smatch loudest;
    ASSERT_TRUE(
        std::regex_search(volume.err, loudest, std::regex(R"(max_volume: (-?[0-9.]+) dB)")));
    // A silent or nearly silent file would have a valid header too; the peak shows that sound was
    // decoded.
    EXPECT_GT(std::stod(loudest[1]), -30.0);
    EXPECT_EQ(run({kTool, "video-wav", kDisc, "stream/title_full.pss", wav}).status, 1);

    const std::string ads = dir.path("opening.ads");
    EXPECT_EQ(run({kTool, "video-ads", kDisc, "stream/opening.pss", ads}).status, 0);
    EXPECT_EQ(dir.read_text("opening.ads").substr(0, 4), "SShd");

    // First frame 5, three frames, step 2: this gives frames 5, 7 and 9.
    const test::ProcessResult frames = run(
        {kTool, "video-frames", kDisc, "stream/opening.pss", dir.path("frames"), "5", "3", "2"});
    EXPECT_EQ(frames.status, 0);
    EXPECT_THAT(frames.out, testing::ContainsRegex("frame 5 .*\nframe 7 .*\nframe 9 "));
    // Two frames from frame 0 on; each holds two stacked fields and yields two pictures.
    const test::ProcessResult fields =
        run({kTool, "video-fields", kDisc, "stream/ending_long_full.pss", dir.path("fields"), "0",
             "2"});
    EXPECT_EQ(fields.out, "2 frames, 4 pictures\n");
    const test::ProcessResult stills =
        run({kTool, "video-ipu", kDisc, "stream/course.ipic", dir.path("stills")});
    EXPECT_EQ(stills.status, 0);
    EXPECT_THAT(stills.out, HasSubstr("6/6 pictures decode"));
    EXPECT_THAT(stills.out, testing::ContainsRegex("islanddirt .*\\(2 fields\\)"));

    std::vector<std::string> check = {"pngcheck", "-q"};
    for (const char* folder : {"frames", "fields", "stills"}) {
        const std::vector<std::string> pngs = files_in(dir.path(folder));
        check.insert(check.end(), pngs.begin(), pngs.end());
    }
    // The program and its option make 2, then come 3 frames, 4 field pictures and 7 files of
    // stills. The count is checked before the run, since pngcheck cannot tell that a picture is
    // absent.
    EXPECT_EQ(check.size(), 2u + 3 + 4 + 7);  // six stills, one of them woven too
    EXPECT_EQ(run(check).status, 0);
}

TEST(VideoCommands, BadMoviesAreReportedAndNothingIsWrittenOutsideTheFolder) {
    const test::TempDir dir;
    sample::DiscContent content;
    // The seed is fixed and the standard defines the generator's sequence, so the noise is the
    // same in every run.
    std::mt19937 random(31);
    Bytes noise(20000);
    for (std::uint8_t& byte : noise) {
        byte = static_cast<std::uint8_t>(random());
    }
    const sample::CourseStill still = sample::course_stills().front();
    // An MPEG program stream pack start code with its header cut off after seven bytes.
    content.add_file("stream/cut.pss", {0, 0, 1, 0xBA, 0x44, 0, 4});
    content.add_file("stream/noise.pss", noise);
    // The content is the same noise, but the message expected below is about compression, so the
    // storage is checked before the stream is looked at.
    content.add_file("stream/packed.pss", noise, sample::Storage::gzip);
    // Joined to the output folder, this name would put x.png beside the folder instead of in it.
    content.add_file("stream/evil.ipic",
                     sample::write_ipua({{"../x", sample::write_ipum(still.frame, still.coding)}}));
    const std::string disc = dir.write("bad.iso", content.image());
    const std::string out = dir.path("out");

    for (const auto& [path, message] : std::vector<std::pair<std::string, std::string>>{
             {"stream/cut.pss", "error: PSS: no MPEG video stream found"},
             {"stream/noise.pss", "error: PSS: no MPEG video stream found"},
             {"stream/packed.pss",
              "error: stream/packed.pss is compressed; movies are stored plain"},
             {"stream/none.pss", "error: not found in ZV3.VOL: stream/none.pss"}}) {
        SCOPED_TRACE(path);
        const test::ProcessResult frames = run({kTool, "video-frames", disc, path, out});
        EXPECT_EQ(frames.status, 1);
        EXPECT_THAT(frames.err, HasSubstr(message));
    }
    const test::ProcessResult survey = run({kTool, "video-survey", disc});
    EXPECT_EQ(survey.status, 1);
    // The three .pss files are counted; the still archive is not a movie.
    EXPECT_THAT(survey.out, HasSubstr("0/3 movies decode without errors"));

    const test::ProcessResult evil = run({kTool, "video-ipu", disc, "stream/evil.ipic", out});
    EXPECT_EQ(evil.status, 1);
    EXPECT_THAT(evil.err, HasSubstr("refusing to write ../x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.png")));
    // The folder may be absent or empty. Testing for it first keeps files_in from throwing on a
    // missing one.
    EXPECT_FALSE(std::filesystem::exists(out) && !files_in(out).empty());
}

}  // namespace
}  // namespace trov
