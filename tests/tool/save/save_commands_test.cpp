/*
 * Checks save-export and save-import by running zv3tool on small careers written as text. An
 * export turns a career into a .psu, .ps2 or .raw file or a folder, an import turns it back, and
 * the tests compare the two ends or the message of a refusal. Refusals are checked on both sides:
 * the exit status is 1, and the file that was in the way still has its old bytes. Each test works
 * in its own temporary folder, and most begin by writing kCareer there, so the figures in kCareer,
 * summary and the expected credits have to change together.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/data_folder_lock.h"
#include "core/files/host_files.h"
#include "game/saves/save_text.h"
#include "memcard/card_image.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using test::run;
using testing::HasSubstr;

const std::string kTool = test::program_path("zv3tool");
const std::string kDisc = test::sample_disc_path();
// Both the save's folder and the data file inside it carry this name, as the folder form in the
// first test shows.
constexpr const char* kFolder = "BUTROV-00001GAMEDATA";

/// A career written by hand, with a car of the sample disc.
constexpr const char* kCareer =
    "TROV-ZVMODE 1\n"
    "credits 123456\n"
    "day 42\n"
    "car 7 arden_coupe_99 1 - -\n"
    " cond 3000 1200.5 20 0.25\n"
    "ride 0\n"
    "license 0 1 0 31.5\n"
    "end\n";

// The line both commands print for kCareer, word for word. Day, credits and the single car are
// fixed here, so it fits no other career.
std::string summary(const std::string& path) {
    return path + " (" + kFolder + "): day 42, 123456 Cr, 1 cars, 0 race results\n";
}

TEST(SaveCommands, EveryFormRoundTrips) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    // The expected state is parsed from the same text the tool is given, so the comparison does
    // not depend on how the loader fills in what kCareer leaves out.
    const game::GameState original = game::load_from_text(kCareer);
    // The form follows from the output name: three extensions, and a name without one for a
    // folder.
    for (const char* name : {"out.psu", "out.ps2", "out.raw", "folder"}) {
        const std::string out = dir.path(name);
        const test::ProcessResult exported = run({kTool, "save-export", kDisc, save, out});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, summary(out));
        const std::string back_name = std::string(name) + ".sav";
        const std::string back = dir.path(back_name);
        const test::ProcessResult imported = run({kTool, "save-import", kDisc, out, back});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.out, summary(back));
        const game::GameState state = game::load_from_text(dir.read_text(back_name));
        EXPECT_EQ(state.day, original.day) << name;
        EXPECT_EQ(state.credits, original.credits) << name;
        // Asserted because the lines below index the first car, which would be undefined on an
        // empty garage.
        ASSERT_EQ(state.garage.size(), 1u) << name;
        EXPECT_EQ(state.garage[0].code, "arden_coupe_99");
        EXPECT_EQ(state.garage[0].condition, original.garage[0].condition);
        EXPECT_EQ(state.race_best, original.race_best);
        EXPECT_EQ(state.licenses[1], original.licenses[1]);
    }
    // 8192 clusters of 1056 bytes each, that is 1024 of data and 32 spare: 8192 * 1056 = 8650752.
    EXPECT_EQ(dir.read("out.ps2").size(), 8650752u);
    // The raw form is the bare data file, byte for byte the one inside the folder form.
    EXPECT_EQ(dir.read(std::string("folder/") + kFolder + "/" + kFolder), dir.read("out.raw"));
}

TEST(SaveCommands, TheHeadersCrcIsZlibs) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view("TROV-ZVMODE 1\nend\n"));
    ASSERT_EQ(run({kTool, "save-export", kDisc, save, dir.path("out.raw")}).status, 0);
    // A career with nothing in it still gives a file of this size.
    EXPECT_EQ(dir.read("out.raw").size(), 70464u);
    // Python's zlib serves as a second opinion, independent of the tool's own CRC code. The script
    // reads two little-endian 32-bit words at the start, the offset and size of the covered bytes,
    // and compares their CRC with the word at byte 12.
    const char* script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
offset, size = struct.unpack_from('<II', data, 0)
print(zlib.crc32(data[offset:offset + size]) == struct.unpack_from('<I', data, 12)[0])
)";
    // With -c, Python puts the first argument after the script in sys.argv[1].
    const test::ProcessResult python = run({"python3", "-c", script, dir.path("out.raw")});
    EXPECT_EQ(python.out, "True\n") << python.err;
}

TEST(SaveCommands, BadInputFailsAndWritesNothing) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    ASSERT_EQ(run({kTool, "save-export", kDisc, save, dir.path("out.raw")}).status, 0);
    Bytes flipped = dir.read("out.raw");
    // One bit is enough, provided it lies in the bytes the CRC covers. A change to byte 1000 is
    // expected to end in a CRC mismatch, not in a complaint about the header.
    flipped[1000] ^= 0x01;
    dir.write("flipped.raw", flipped);
    // A well-formed card whose only save belongs to another game, so the import must fail on the
    // search and not on reading the card.
    dir.write("other.ps2", ps2::make_card({{"OTHERGAME", {{"OTHERGAME", Bytes(100, 1)}}, 0}}, 0));

    // Each case pairs the arguments with the message expected. The last one leaves out the output
    // path: an option such as --lang does not count as one of the two paths.
    const std::pair<std::vector<std::string>, std::string> kCases[] = {
        {{"save-import", kDisc, dir.path("flipped.raw"), dir.path("a.sav")},
         "error: " + dir.path("flipped.raw") + ": GAMEDATA: CRC mismatch\n"},
        {{"save-import", kDisc, dir.path("other.ps2"), dir.path("b.sav")},
         std::string("error: no game save of this disc (") + kFolder + ") found\n"},
        {{"save-export", kDisc, save, dir.path("c.psu"), "--lang=fr"},
         "error: the NTSC-U release has no language FR (US)\n"},
        {{"save-export", kDisc, save, "--lang=US"},
         "error: save-export needs <save.sav> and the output\n"},
    };
    for (const auto& [arguments, message] : kCases) {
        std::vector<std::string> command = {kTool};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const test::ProcessResult result = run(command);
        EXPECT_EQ(result.status, 1) << arguments[0];
        EXPECT_THAT(result.err, HasSubstr(message));
    }
    // The three outputs named above must not exist at all, not even empty or half written.
    for (const char* name : {"a.sav", "b.sav", "c.psu"}) {
        EXPECT_FALSE(std::filesystem::exists(dir.path(name))) << name;
    }

    // A card that holds another game's save is left as it was.
    const Bytes before = dir.read("other.ps2");
    const test::ProcessResult onto =
        run({kTool, "save-export", kDisc, save, dir.path("other.ps2")});
    EXPECT_EQ(onto.status, 1);
    EXPECT_THAT(onto.err,
                HasSubstr("memory card: " + dir.path("other.ps2") + " holds other saves"));
    EXPECT_EQ(dir.read("other.ps2"), before);
}

TEST(SaveCommands, AFileThatIsNotACardOfOursIsNeitherReplacedNorMisread) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    Bytes card = ps2::make_card({{"OTHERGAME", {{"OTHERGAME", Bytes(100, 1)}}, 0}}, 0);
    // One byte short of a whole card. The size alone must give it away, as the content before the
    // cut is still that of a proper card.
    card.pop_back();
    const std::string cut = dir.write("cut.ps2", card);

    const test::ProcessResult onto = run({kTool, "save-export", kDisc, save, cut});
    EXPECT_EQ(onto.status, 1);
    EXPECT_THAT(onto.err, HasSubstr("memory card: " + cut +
                                    " is not written over: it is not a "
                                    "memory-card image of ours or an empty one: truncated or "
                                    "padded card image: 8650751 bytes"));
    // The refusal must come before the file is opened for writing, since opening it with
    // truncation would already have lost the content.
    EXPECT_EQ(dir.read("cut.ps2"), card);

    const test::ProcessResult from = run({kTool, "save-import", kDisc, cut, dir.path("a.sav")});
    EXPECT_EQ(from.status, 1);
    EXPECT_THAT(from.err, HasSubstr("error: memory card: " + cut +
                                    ": truncated or padded card image: 8650751 bytes, where its "
                                    "8192 clusters take 8650752 with spare bytes"));

    // A file far larger than any save is refused by its size, before a byte of it is read.
    const std::string huge = dir.write("huge.psu", "x");
    // Stretches the one-byte file to 134217728 bytes without writing them. The limit in the
    // message, 69206016, is eight times the 8650752 bytes of a card.
    ASSERT_EQ(truncate(huge.c_str(), 128ll << 20), 0);
    const test::ProcessResult large = run({kTool, "save-import", kDisc, huge, dir.path("b.sav")});
    EXPECT_EQ(large.status, 1);
    EXPECT_THAT(large.err,
                HasSubstr("error: cannot read " + huge + ": 134217728 bytes, more than 69206016"));
}

TEST(SaveCommands, AWritePastTheFileSizeLimitFailsAndSaysSo) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    const std::string out = dir.path("out/card.ps2");
    // The card gets a folder to itself, so that the check at the end can demand an empty folder
    // and also notice a temporary file left behind.
    ASSERT_TRUE(host_make_dir(dir.path("out")));
    // A limit of 1,000 blocks of 512 bytes, far below a card's 8.6 MB.
    const std::string command = "ulimit -f 1000 && exec \"$0\" save-export \"$1\" \"$2\" \"$3\"";
    // The word after the script becomes $0, so the tool's path is $0 and its arguments are $1 to
    // $3. The limit is set in the shell and survives exec, while this test process keeps its own.
    // Passing the limit raises SIGXFSZ, which by default kills a process, so a status of 1 with a
    // message requires the tool to get past the signal and report the failed write.
    const test::ProcessResult result = run({"sh", "-c", command, kTool, kDisc, save, out});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr("cannot write " + out));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path("out")));
}

TEST(SaveCommands, AnotherEditionsSaveIsNeverWrittenOver) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    const std::string vexlin = test::sample_disc_path("sample-vexlin.iso");
    // The PAL release's data file has the same payload version as ours and differs by its region.
    const std::string pal = test::sample_disc_path("sample-pal.iso");
    // The raw form has no folder name to tell editions apart, so there the tool has to recognise
    // the edition from the data itself.
    const std::pair<std::string, const char*> kEditions[] = {
        {vexlin, "vexlin.psu"}, {vexlin, "vexlin.raw"}, {pal, "pal.psu"}, {pal, "pal.raw"}};
    for (const auto& [disc, name] : kEditions) {
        const std::string out = dir.path(name);
        // The other edition's disc writes the file first. Without it the next export would meet no
        // obstacle and succeed.
        ASSERT_EQ(run({kTool, "save-export", disc, save, out}).status, 0) << name;
        const Bytes before = dir.read(name);
        const test::ProcessResult onto = run({kTool, "save-export", kDisc, save, out});
        EXPECT_EQ(onto.status, 1) << name;
        EXPECT_THAT(onto.err, HasSubstr(out + " is not written over: "));
        EXPECT_EQ(dir.read(name), before) << name;
    }
    // The loop checks only the wording common to all four files. The .psu also knows the name of
    // the save it holds, and the message must give it.
    EXPECT_THAT(run({kTool, "save-export", kDisc, save, dir.path("vexlin.psu")}).err,
                HasSubstr("it holds another game's save (BUTROV-00003GAMEDATA)"));
}

TEST(SaveCommands, AnImportKeepsTheCareerThatWasThere) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    const std::string psu = dir.path("out.psu");
    ASSERT_EQ(run({kTool, "save-export", kDisc, save, psu}).status, 0);
    // Credits and day differ from kCareer, so the checks below can tell which of the two careers a
    // file holds.
    const std::string old_career = "TROV-ZVMODE 1\ncredits 987654\nday 300\nend\n";
    const std::string career = dir.write("career.sav", std::string_view(old_career));

    const test::ProcessResult refused = run({kTool, "save-import", kDisc, psu, career});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr(career + " exists, and a career is not written over"));
    EXPECT_EQ(dir.read_text("career.sav"), old_career);

    const test::ProcessResult forced = run({kTool, "save-import", kDisc, psu, career, "--force"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    // The old career moves to a name with -1 before the extension, and the imported one takes its
    // place.
    EXPECT_THAT(forced.out, HasSubstr("is kept as " + dir.path("career-1.sav")));
    EXPECT_EQ(dir.read_text("career-1.sav"), old_career);
    EXPECT_EQ(game::load_from_text(dir.read_text("career.sav")).credits, 123456);
}

TEST(SaveCommands, AForcedImportThroughALinkKeepsTheLinkAndARefusedOneKeepsAll) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    const std::string psu = dir.path("out.psu");
    ASSERT_EQ(run({kTool, "save-export", kDisc, save, psu}).status, 0);
    const std::string old_career = "TROV-ZVMODE 1\ncredits 987654\nday 300\nend\n";

    // The real file lies in a subfolder and the link outside it, under another name, so the checks
    // can tell which of the two paths the tool used.
    const std::string kept = dir.write("saves/kept.sav", std::string_view(old_career));
    const std::string link = dir.path("career.sav");
    std::filesystem::create_symlink(kept, link);
    const test::ProcessResult forced = run({kTool, "save-import", kDisc, psu, link, "--force"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays";
    // The import goes through the link into the file it points to. Replacing the link with a new
    // file would leave this one with the old career.
    EXPECT_EQ(game::load_from_text(dir.read_text("saves/kept.sav")).credits, 123456);
    // The copy of the old career is named after the link and put beside it, not beside the file it
    // points to.
    EXPECT_EQ(dir.read_text("career-1.sav"), old_career);

    const std::string read_only = dir.write("locked.sav", std::string_view(old_career));
    ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
    const test::ProcessResult refused =
        run({kTool, "save-import", kDisc, psu, read_only, "--force"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr(read_only + " is read-only, and is not written over"));
    EXPECT_EQ(dir.read_text("locked.sav"), old_career);
    // The refusal must come before the old career is set aside, so no copy may appear either.
    EXPECT_FALSE(host_path_exists(dir.path("locked-1.sav")));
}

TEST(SaveCommands, AForcedImportIntoAFolderAGameHoldsWritesNothingThere) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    const std::string psu = dir.path("out.psu");
    ASSERT_EQ(run({kTool, "save-export", kDisc, save, psu}).status, 0);
    const std::string old_career = "TROV-ZVMODE 1\ncredits 987654\nday 300\nend\n";
    const std::string career = dir.write("data/saves/career.sav", std::string_view(old_career));
    // This test holds the folder as the game would; an entry made and removed there would
    // move the saves folder's time on.
    ASSERT_TRUE(claim_data_folder(dir.path("data"), "trov").held);
    const std::filesystem::path saves = dir.path("data/saves");
    const auto long_ago = std::filesystem::file_time_type() + std::chrono::hours(24 * 365 * 30);
    // Set after career.sav is written, as creating that file changes the folder's time too. Any
    // entry made or removed later would replace this fixed time with the current one, so even a
    // temporary file that is gone again shows.
    std::filesystem::last_write_time(saves, long_ago);

    const test::ProcessResult refused = run({kTool, "save-import", kDisc, psu, career, "--force"});
    EXPECT_EQ(refused.status, 1);
    // The message names the process that holds the folder, which is this test and not the tool it
    // starts.
    EXPECT_THAT(refused.err, HasSubstr("is in use by trov (process " + std::to_string(getpid())));
    EXPECT_EQ(std::filesystem::last_write_time(saves), long_ago);
    EXPECT_EQ(dir.read_text("data/saves/career.sav"), old_career);
    EXPECT_FALSE(host_path_exists(dir.path("data/saves/career-1.sav")));

    // Nor through a link from outside the folder.
    const std::string link = dir.path("link.sav");
    std::filesystem::create_symlink(career, link);
    const test::ProcessResult linked = run({kTool, "save-import", kDisc, psu, link, "--force"});
    EXPECT_EQ(linked.status, 1);
    EXPECT_THAT(linked.err, HasSubstr("is in use by trov"));
    EXPECT_EQ(dir.read_text("data/saves/career.sav"), old_career);
    // A copy would go beside the link, outside the held folder, where the time check above could
    // not see it.
    EXPECT_FALSE(host_path_exists(dir.path("link-1.sav")));
}

TEST(SaveCommands, APalSaveStartsInTheChosenLanguage) {
    const test::TempDir dir;
    const std::string save = dir.write("game.sav", std::string_view(kCareer));
    const std::string pal = test::sample_disc_path("sample-pal.iso");
    // The same --lang=fr that the NTSC-U disc refuses is accepted with this one, and in lower
    // case.
    const test::ProcessResult result =
        run({kTool, "save-export", pal, save, dir.path("out.raw"), "--lang=fr"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("(BETROV-00002GAMEDATA)"));
}

TEST(SaveCommands, AVexlinCareerTravelsWithItsOwnProgress) {
    const test::TempDir dir;
    // This edition keeps records of its own kinds. Each of the three lines must come back from the
    // .psu as a count of 1 in the import's summary, whose wording differs from that of the other
    // editions.
    const std::string save = dir.write("vexlin.sav", std::string_view("TROV-ZVMODE 1\n"
                                                                      "clicense 0 1 71.5\n"
                                                                      "cplace 2 1 0\n"
                                                                      "cpresent MOVIE0\n"
                                                                      "end\n"));
    const std::string vexlin = test::sample_disc_path("sample-vexlin.iso");
    const std::string out = dir.path("vexlin.psu");
    const test::ProcessResult exported = run({kTool, "save-export", vexlin, save, out});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string back = dir.path("back.sav");
    const test::ProcessResult imported = run({kTool, "save-import", vexlin, out, back});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, back +
                                " (BUTROV-00003GAMEDATA): 1 course licenses, 1 race results, "
                                "1 presents, 0 cars with their own settings\n");
}

}  // namespace
}  // namespace trov
