// Races that cannot start, and replays that cannot play: the reason is logged and shown, and the
// program goes on.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

#include <gmock/gmock.h>

#include "core/bytes/bytes.h"
#include "core/files/host_files.h"
#include "course/course_file.h"
#include "disc/vfs.h"
#include "race/replay/replay.h"
#include "race/replay/replay_storage.h"
#include "sim/record/race_record.h"
#include "tests/e2e/race/preset_race.h"
#include "tests/support/disc/disc_damage.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// The file that the last "Replay saved:" line of the log names.
std::string last_saved_replay(const std::string& log) {
    // The path is captured as a run of characters without spaces, and it has to be followed by a
    // space and an opening bracket to count.
    const std::regex saved("Replay saved: (\\S+) \\(");
    std::string path;
    // Each match overwrites the one before it, so the last saved replay wins. A log without such a
    // line yields an empty string, which a caller has to check for.
    for (auto line = std::sregex_iterator(log.begin(), log.end(), saved);
         line != std::sregex_iterator(); ++line) {
        path = (*line)[1];
    }
    return path;
}

/// Saves a short race and rewrites its replay file with `edit` applied to its race record.
void save_edited_replay(const Game& game,
                        const std::function<void(sim::exact::RaceRecord&)>& edit) {
    // The ASSERT macros return from the function without a value, so this helper must return void.
    // A test that wants the path reads it from the log again.
    ASSERT_EQ(race(game, "course=harbour,auto=1,warp=3,save=1,quit=1", kLight).status, 0);
    const std::string path = last_saved_replay(game.log());
    ASSERT_FALSE(path.empty()) << game.log();
    std::optional<race::Replay> replay = race::read_replay_file(path);
    ASSERT_TRUE(replay && replay->record);
    // The edit is made on a copy of the record, which then takes the old one's place in the
    // replay.
    auto record = std::make_shared<sim::exact::RaceRecord>(*replay->record);
    edit(*record);
    replay->record = record;
    // The file keeps its path, so a later run of the same game with "replay=last" meets the edited
    // replay.
    ASSERT_TRUE(write_host_file(path, replay->serialize()));
}

constexpr const char* kDatabase = "database/paramdb_us.db";

/// The share of pixels in a band of the 640 by 360 canvas that are the failure text's red.
double red_share(const Shot& shot, float top, float bottom) {
    // Samples are half a unit apart over the left half of the canvas. The band from 326 to 342
    // gives 32 rows of 640, or 20480 samples, so a share above 0.02 needs at least 410 red ones.
    // The band must not be empty, or the division at the end would be 0 by 0.
    std::size_t red = 0;
    std::size_t all = 0;
    for (float y = top; y < bottom; y += 0.5f) {
        for (float x = 0; x < 320; x += 0.5f) {
            const Color c = shot.at(x, y);
            // The conditional binds more loosely than the && chain, so a sample counts only if all
            // three channels pass. The upper limits on green and blue keep white and grey text
            // out.
            red += c.r > 150 && c.g < 130 && c.b < 130 ? 1 : 0;
            ++all;
        }
    }
    return static_cast<double>(red) / static_cast<double>(all);
}

TEST(RaceFailure, AnEmptyCarFileIsReportedOnTheSelectionPage) {
    const Game game;
    const std::string cars = game.data.path("mods/broken/files/cars/day");
    std::filesystem::create_directories(cars);
    // The file exists but holds no bytes, so this exercises the "empty" half of the "missing or
    // empty" message expected below.
    ASSERT_TRUE(write_host_file(cars + "/arden_coupe", {}));
    // The scripted race never started, so the run fails, and says why.
    EXPECT_EQ(race(game, "course=crestpark,auto=1,quit=1", kLight).status, 1);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Race: could not start: car model cars/day/arden_coupe is missing "
                               "or empty"));
    EXPECT_THAT(log, HasSubstr("The scripted run could not do what it was asked: car model "));
    EXPECT_THAT(log, Not(HasSubstr("Race: loaded in"))) << log;
    EXPECT_THAT(log, HasSubstr("Closed normally"));

    // The page that a launch of its own goes back to names the reason under its lists; a shot
    // of it fails the run all the same.
    const Shot page =
        game.shot({sample_disc_path(), "--screen", "race"}, {{"TROV_RACE", "course=crestpark"}}, 1);
    EXPECT_GT(red_share(page, 326, 342), 0.02);
    // The rest of the page must be almost free of red, or the check above could pass on a page
    // that is red for another reason.
    EXPECT_LT(red_share(page, 20, 300), 0.001);
}

/// A replay camera script whose count of shots no script could hold, at `offset` of `bytes`.
void break_camera_script(Bytes& bytes, std::size_t offset) {
    // The count takes four bytes from here, so at least 40 bytes must follow the offset. Both
    // callers make sure of 64.
    constexpr std::size_t kShotCount = 36;
    store_le<std::uint32_t>(bytes, offset + kShotCount, 0xFFFFFFFF);
}

TEST(RaceFailure, CameraScriptsThatCannotBeReadLeaveTheRaceWithoutThem) {
    const Game game;
    // The script is all zeros but for its four-letter tag, so that reading gets as far as the
    // record count, which the expected message names.
    Bytes start(64, 0);
    std::copy_n("ZVRC", 4, start.begin());
    break_camera_script(start, 0);
    game.data.write("mods/broken/files/cameras/start.cam", start);
    const std::string course_path = "courses/US/crestpark";
    Bytes course = test::sample_vfs().read(course_path).value();
    // The section is a view into the course's own bytes, so the course must not be resized while
    // it is in use.
    const ByteSpan shots =
        course::CourseFile::parse(course).section(course, course::slot::replay_cameras);
    ASSERT_GE(shots.size(), 64u);
    // Subtracting the two data pointers turns the view into an offset within the course file. Only
    // the count in that section is overwritten, and the rest of the course stays loadable.
    break_camera_script(course, static_cast<std::size_t>(shots.data() - course.data()));
    game.data.write("mods/broken/files/" + course_path, course);

    EXPECT_EQ(race(game, "course=crestpark,auto=1,quit=1", kLight).status, 0);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Race: cameras/start.cam: ZVRC record count"));
    EXPECT_THAT(log, HasSubstr("Race: replay cameras: ZVRC record count"));
    EXPECT_THAT(log, Not(HasSubstr("replay cameras (ZVRC)"))) << log;
    EXPECT_THAT(log, HasSubstr("Race: loaded in"));
}

TEST(RaceFailure, ADamagedCarDatabaseFailsTheRaceAndNotTheGame) {
    // Each case sets either the disc damage or the mod's junk file and leaves the other empty, so
    // a failure has one cause.
    struct Case {
        const char* damage;
        std::optional<DiscDamage> to_disc;
        const char* junk_in_mod;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a flipped byte", DiscDamage::flipped_byte, nullptr, "inflate failed or size mismatch"},
        {"a zeroed table sector", DiscDamage::zeroed_table, nullptr,
         "database/paramdb_us.db not found"},
        {"a mod's junk database", std::nullopt, "files/database/paramdb_us.db", "ZVAR: bad count"},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps one case's damaged disc or mod out of the next.
        const Game game;
        std::string disc = sample_disc_path();
        if (c.to_disc) {
            disc = game.data.write("damaged.iso", damaged_image(disc, kDatabase, *c.to_disc));
        }
        if (c.junk_in_mod) {
            const std::string junk = game.data.path("mods/junk/") + c.junk_in_mod;
            std::filesystem::create_directories(std::filesystem::path(junk).parent_path());
            // The junk has a plausible length but no valid content, so the reason logged comes
            // from parsing the database and not from failing to find it.
            ASSERT_TRUE(write_host_file(junk, Bytes(600, 0xA5)));
        }
        // The helper for preset races always passes the sample disc, so the run is spelled out
        // here to take the damaged one.
        const ProcessResult result =
            game.run({disc, "--screen", "race", "--msaa", "1", "--render-scale", "0.5"},
                     {{"TROV_RACE", "course=crestpark,auto=1,quit=1"}});
        const std::string log = game.log();
        EXPECT_EQ(result.status, 1) << c.damage << "\n" << log;
        EXPECT_THAT(log, HasSubstr(std::string("Race: could not start: ") + c.reason)) << c.damage;
        EXPECT_THAT(
            log,
            HasSubstr(std::string("The scripted run could not do what it was asked: ") + c.reason))
            << c.damage;
        EXPECT_THAT(log, HasSubstr("Closed normally")) << c.damage;
    }
}

TEST(RaceFailure, TheScreensThatLeadToARaceSayWhyTheCarDatabaseDidNotLoad) {
    const std::pair<const char*, const char*> screens[] = {
        {"quickrace", "Quick race: car database: ZVAR: bad count"},
        {"eventcreator", "Event creator: car database: ZVAR: bad count"},
        {"online", "Online: car database: ZVAR: bad count"},
    };
    for (const auto& [screen, reason] : screens) {
        const Game game;
        const std::string junk = game.data.path("mods/junk/files/") + kDatabase;
        std::filesystem::create_directories(std::filesystem::path(junk).parent_path());
        ASSERT_TRUE(write_host_file(junk, Bytes(600, 0xA5)));
        const ProcessResult result = game.run({sample_disc_path(), "--screen", screen, "--no-gpu",
                                               "--shot", game.data.path("shot.png")},
                                              {{"TROV_SHOT_FRAME", "4"}});
        const std::string log = game.log();
        // No scripted race was asked for here, so the run ends with status 0 although the database
        // did not load; the log alone carries the reason.
        EXPECT_EQ(result.status, 0) << screen << "\n" << log;
        EXPECT_THAT(log, HasSubstr(reason)) << screen;
        EXPECT_THAT(log, HasSubstr("Closed normally")) << screen;
    }
}

TEST(RaceFailure, AReplayThisDiscRefusesIsRacedAsTheLaunchsOwnRace) {
    const Game game;
    // Flipping one bit is certain to make the fingerprint differ, whatever its value was.
    save_edited_replay(game,
                       [](sim::exact::RaceRecord& record) { record.program_fingerprint ^= 1; });
    EXPECT_EQ(race(game, "replay=last,auto=1,warp=3,save=1,quit=1", kLight).status, 0);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Replay: This replay was recorded with another version"));
    EXPECT_THAT(log, HasSubstr("Race: loaded in"));
    // The race was begun as every run is, so its own recording is there to save.
    EXPECT_THAT(log, HasSubstr("Replay saved: "));
    // The length follows from the preset: warp=3 is 3.0 seconds, which at 60 ticks a second makes
    // 180 ticks.
    EXPECT_THAT(log, HasSubstr("(180 ticks, 3.0 s)"));
}

TEST(RaceFailure, AReplayWhoseRaceCannotBeBuiltOrRacedUnloadsTheRace) {
    const Game game;
    // This changes the data fingerprint, where the test before changed the program's, and the log
    // gives a different reason for refusing the replay.
    save_edited_replay(game, [](sim::exact::RaceRecord& record) { record.data_fingerprint ^= 1; });
    // Raced instead, the replay's second player needs a car that the disc lacks.
    const std::string path = last_saved_replay(game.log());
    std::optional<race::Replay> replay = race::read_replay_file(path);
    ASSERT_TRUE(replay);
    // The second car belongs to the replay and not to its race record, so it cannot be changed
    // through the helper's edit and the file is rewritten once more.
    replay->second_car = "no_such_car";
    ASSERT_TRUE(write_host_file(path, replay->serialize()));

    // Both ways to a race are now closed, playback by the fingerprint and racing by the car, so
    // the status is 1 where the refused replay above still ended with 0.
    EXPECT_EQ(race(game, "replay=last,quit=1", kLight).status, 1);
    const std::string log = game.log();
    EXPECT_THAT(log, HasSubstr("Replay: the recorded race cannot be built"));
    EXPECT_THAT(log, HasSubstr("Race: This race cannot be set up: "));
    EXPECT_THAT(log, HasSubstr("Closed normally"));
    const Shot page =
        game.shot({sample_disc_path(), "--screen", "race"}, {{"TROV_RACE", "replay=last"}}, 1);
    EXPECT_GT(red_share(page, 326, 342), 0.02) << "the reason under the lists";
}

}  // namespace
}  // namespace trov::test
