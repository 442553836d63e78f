// Every command of the disc tool on discs damaged where it reads: it finishes, and when it fails
// it says why, never a crash, an abort or a hang.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <set>

#include "core/text/strings.h"
#include "disc/disc.h"
#include "tests/support/disc/disc_damage.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_commands.h"

namespace trov::test {
namespace {

const std::string kTool = program_path("zv3tool");
/// Long enough for the slowest command on a machine whose every core is busy; only a command
/// that hangs reaches it, and `timeout` then ends with this status.
constexpr const char* kTimeLimit = "300";
constexpr int kTimedOut = 124;

constexpr DiscDamage kDamages[] = {DiscDamage::cut_short, DiscDamage::zeroed_sector,
                                   DiscDamage::flipped_byte, DiscDamage::zeroed_table};

/// In a command's words, a folder of its own, and a file made from the intact disc.
constexpr std::string_view kOut = "{out}";
constexpr std::string_view kMade = "{made}";

/// What a command reads beside the disc, made beforehand from the intact one.
enum class Made { nothing, career, card_save, course_glb, movie_frames };

/// A command, and the file of the disc that it reads. Every command of the tool has one.
struct Call {
    std::vector<std::string> words;
    std::string reads;
    Made made = Made::nothing;
    /// It cannot do its work without the whole file; false for one that only needs the disc to
    /// open, or that goes on without the file.
    bool needs_it = true;
};

const std::vector<Call>& calls() {
    static const std::vector<Call> kCalls = {
        {{"info"}, "CORE.ZV3"},
        {{"input", "0"}, "CORE.ZV3", Made::nothing, false},
        {{"modcar", "disc:arden_coupe_99"}, "CORE.ZV3", Made::nothing, false},
        {{"ls", "database"}, "database/paramdb_us.db", Made::nothing, false},
        {{"extract", "database", "{out}"}, "database/paramdb_us.db"},
        {{"car", "arden_coupe_99"}, "database/paramdb_us.db"},
        {{"db", "{out}"}, "database/paramdb_us.db"},
        {{"car-export", "arden_coupe_99", "{out}"}, "database/paramdb_us.db"},
        {{"save-export", "{made}", "{out}/game.psu"}, "database/paramdb_us.db", Made::career},
        {{"save-import", "{made}", "{out}/game.sav"}, "database/paramdb_us.db", Made::card_save},
        {{"car-lamps", "arden_coupe_99"}, "cars/day/arden_coupe"},
        {{"model", "cars/day/arden_coupe", "{out}"}, "cars/day/arden_coupe"},
        {{"model-survey", "cars/day/arden_c"}, "cars/day/arden_coupe"},
        {{"livery-template", "arden_coupe", "{out}"}, "cars/day/arden_coupe"},
        {{"race-carprims", "arden_coupe", "0", "1", "0", "1"}, "cars/day/arden_coupe"},
        {{"tex", "cars/day/arden_coupe", "{out}"}, "cars/day/arden_coupe"},
        {{"tex-keys", "cars/day/arden_coupe"}, "cars/day/arden_coupe"},
        {{"tex-dump", "{out}", "cars/day/arden_c"}, "cars/day/arden_coupe"},
        {{"tex-pcsx2", "{out}/none", "{out}/mod"}, "cars/day/arden_coupe", Made::nothing, false},
        {{"prm", "race/bronze.prm", "{out}"}, "race/bronze.prm"},
        {{"misc-survey"}, "race/bronze.prm"},
        {{"course-info", "courses/US/crestpark"}, "courses/US/crestpark"},
        {{"course-obj", "courses/US/crestpark", "{out}"}, "courses/US/crestpark"},
        {{"course-shot", "courses/US/crestpark", "{out}/top.png", "size=64"},
         "courses/US/crestpark"},
        {{"course-states", "courses/US/crestpark"}, "courses/US/crestpark"},
        {{"course-survey", "courses/US/crest"}, "courses/US/crestpark"},
        {{"course-import", "{made}", "{out}/course"}, "courses/US/crestpark", Made::course_glb},
        {{"track-probe", "courses/US/crestpark", "0", "0"}, "courses/US/crestpark"},
        {{"track-survey", "courses/US/crest"}, "courses/US/crestpark"},
        {{"ai-survey", "courses/US/crest"}, "courses/US/crestpark"},
        {{"race-sheen", "courses/US/crestpark"}, "courses/US/crestpark"},
        {{"race-blend", "courses/US/crestpark", "0", "0"}, "courses/US/crestpark"},
        {{"race-texlod", "courses/US/crestpark"}, "courses/US/crestpark"},
        {{"menu-pmb", "menu/US/arcade1.pmb"}, "menu/US/arcade1.pmb"},
        {{"menu-image", "menu/US/arcade1.pmb", "0", "{out}/image.png"}, "menu/US/arcade1.pmb"},
        {{"menu-shot", "menu/US/arcade1.pmb", "{out}"}, "menu/US/arcade1.pmb"},
        {{"menu-survey"}, "menu/US/arcade1.pmb"},
        {{"menu-mbl", "menu/arcade.mbl"}, "menu/arcade.mbl"},
        {{"menu-imgs", "race/US/display.imgs", "{out}"}, "race/US/display.imgs"},
        {{"engn", "sound/engine/00001", "{out}"}, "sound/engine/00001"},
        {{"engine-wav", "00001", "0", "{out}/engine.wav"}, "sound/engine/00001"},
        {{"sound-survey"}, "sound/engine/00001"},
        {{"ins", "sound/zv3sys.ins", "{out}"}, "sound/zv3sys.ins"},
        {{"se-wav", "cursor", "{out}/cursor.wav"}, "sound/zv3sys.ins"},
        {{"se"}, "sound/se.inf"},
        {{"seq"}, "music/music.seq"},
        {{"seq-survey"}, "music/music.seq"},
        {{"seq-wav", "0", "{out}/music.wav"}, "music/music.seq"},
        {{"bgm"}, "bgm/ads.inf"},
        {{"wav", "bgm/start.ads", "{out}/start.wav"}, "bgm/start.ads"},
        {{"text", "{out}"}, "text/realtime.dat"},
        {{"text-render", "sw_28", "A", "{out}/a.png"}, "font/menu.fnt"},
        {{"video-info", "stream/opening.pss"}, "stream/opening.pss"},
        {{"video-frames", "stream/opening.pss", "{out}", "0", "2"},
         "stream/opening.pss",
         Made::nothing,
         false},
        {{"video-fields", "stream/opening.pss", "{out}", "0", "2"},
         "stream/opening.pss",
         Made::nothing,
         false},
        {{"video-yuv", "stream/opening.pss", "{out}/frames.yuv", "2"},
         "stream/opening.pss",
         Made::nothing,
         false},
        {{"video-psnr", "stream/opening.pss", "{made}"}, "stream/opening.pss", Made::movie_frames},
        {{"video-wav", "stream/opening.pss", "{out}/sound.wav"}, "stream/opening.pss"},
        {{"video-ads", "stream/opening.pss", "{out}/sound.ads"}, "stream/opening.pss"},
        {{"video-survey", "stream/open"}, "stream/opening.pss"},
        {{"video-ipu", "stream/course.ipic", "{out}"}, "stream/course.ipic"},
    };
    return kCalls;
}

/// Each registered command without a call, and each call of a name that no command has.
void expect_a_call_for_each_command() {
    const std::set<std::string> registered = tool_command_names();
    ASSERT_THAT(registered, testing::Contains("info")) << "the usage text lists no commands";
    std::set<std::string> called;
    for (const Call& call : calls()) {
        called.insert(call.words.front());
        EXPECT_TRUE(registered.contains(call.words.front()))
            << call.words.front() << " is called here but is no command of the tool";
    }
    for (const std::string& name : registered) {
        EXPECT_TRUE(called.contains(name)) << name << " has no call in calls(): add one";
    }
}

std::vector<std::string> command_line(const std::string& disc, const Call& call,
                                      const std::string& out, const std::string& made) {
    std::vector<std::string> line = {"timeout", kTimeLimit, kTool, call.words.front(), disc};
    for (std::size_t i = 1; i < call.words.size(); ++i) {
        line.push_back(replace_all(replace_all(call.words[i], kOut, out), kMade, made));
    }
    return line;
}

/// A career of a car that the sample disc has.
constexpr std::string_view kCareer =
    "TROV-ZVMODE 1\n"
    "credits 1000\n"
    "day 3\n"
    "car 7 arden_coupe_99 1 - -\n"
    " cond 3000 1200.5 20 0.25\n"
    "ride 0\n"
    "end\n";

/// Runs a command on the intact disc to make the file at `path`, and gives the path.
std::string made_by(const std::string& command, std::vector<std::string> words,
                    const std::string& path) {
    words.insert(words.begin(), {kTool, command, sample_disc_path()});
    const ProcessResult result = run(words);
    EXPECT_EQ(result.status, 0) << command << ": " << result.err;
    return path;
}

/// The files that the commands read beside the disc.
std::map<Made, std::string> made_files(const TempDir& dir) {
    const std::string career = dir.write("career.sav", kCareer);
    const std::string card_save = dir.path("game.psu");
    const std::string frames = dir.path("frames.yuv");
    return {
        {Made::career, career},
        {Made::card_save, made_by("save-export", {career, card_save}, card_save)},
        {Made::course_glb, made_by("course-obj", {"courses/US/crestpark", dir.path("obj"), "glb"},
                                   dir.path("obj/crestpark.glb"))},
        {Made::movie_frames, made_by("video-yuv", {"stream/opening.pss", frames, "2"}, frames)},
    };
}

/// The last line that is not empty.
std::string last_line(std::string_view text) {
    std::string last;
    for (const std::string_view line : split(text, '\n')) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

bool is_opening_line(std::string_view line) {
    return line.starts_with("Opened ") || line.starts_with("ZV3.VOL: ");
}

/// What a run says last: on standard error, unless that is only the disc's opening, and then on
/// standard output, where the surveys report.
std::string last_word(const ProcessResult& result) {
    const std::string said = last_line(result.err);
    return said.empty() || is_opening_line(said) ? last_line(result.out) : said;
}

/// Whether the damage leaves the file unreadable: cut off, or compressed and no longer inflating
/// to its size. A flipped byte or a zeroed sector of a file stored as it is only changes what
/// it holds.
bool unreadable(const Disc& intact, const std::string& file, DiscDamage damage) {
    const Volume::Entry* entry = intact.volume().find(file);
    const bool compressed = !entry || entry->compressed;  // the program file is packed
    return damage == DiscDamage::cut_short || (compressed && (damage == DiscDamage::zeroed_sector ||
                                                              damage == DiscDamage::flipped_byte));
}

/// What went wrong with a run, or nothing when it went as a damaged disc allows: it succeeded
/// where it could, or it failed with status 1 and said why.
std::string fault(const ProcessResult& result, bool must_fail) {
    if (result.status == kTimedOut) {
        return "it hung";
    }
    if (result.status != 0 && result.status != 1) {
        return strprintf("it ended with status %d", result.status);
    }
    if (result.status == 0 && must_fail) {
        return "it reported success";
    }
    if (result.status == 1 && last_word(result).empty()) {
        return "it failed without a reason";
    }
    return "";
}

TEST(DamagedDisc, EveryCommandEndsWithItsResultOrAReason) {
    expect_a_call_for_each_command();
    const TempDir dir;
    const std::map<Made, std::string> made = made_files(dir);
    const std::unique_ptr<Disc> intact = Disc::open(sample_disc_path());
    std::map<std::string, std::vector<const Call*>> by_file;
    for (const Call& call : calls()) {
        by_file[call.reads].push_back(&call);
    }
    for (const auto& [file, readers] : by_file) {
        for (const DiscDamage damage : kDamages) {
            if (damage == DiscDamage::zeroed_table && !intact->volume().find(file)) {
                continue;
            }
            const std::string disc =
                dir.write("damaged.iso", damaged_image(sample_disc_path(), file, damage));
            for (const Call* call : readers) {
                const TempDir out;
                const auto extra = made.find(call->made);
                const ProcessResult result = run(command_line(
                    disc, *call, out.path(), extra == made.end() ? "" : extra->second));
                const bool must_fail = call->needs_it && unreadable(*intact, file, damage);
                EXPECT_EQ(fault(result, must_fail), "")
                    << call->words.front() << " on " << file << " with " << damage_name(damage)
                    << ", which said: " << last_word(result);
            }
        }
    }
}

}  // namespace
}  // namespace trov::test
