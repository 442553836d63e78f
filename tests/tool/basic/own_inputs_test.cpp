// No command of the disc tool writes over what it reads: an output that names the disc or another
// of its inputs, by the same word, a link or a second name, is refused before the disc is opened.

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "sample/disc/content.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_commands.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

const std::string kTool = program_path("zv3tool");

/// In a command's words: the output under test, a file or folder that it reads, and a fresh
/// folder for its other outputs.
constexpr std::string_view kOut = "{out}";
constexpr std::string_view kIn = "{in}";
constexpr std::string_view kScratch = "{new}";

/// What a command reads beside the disc, when it does.
enum class Input { none, file, folder };

struct Call {
    std::vector<std::string> words;
    Input input = Input::none;
};

/// One call for each output of each command that writes; the call's other words are what the
/// command needs to get as far as writing.
const std::vector<Call>& calls() {
    static const std::vector<Call> kCalls = {
        {{"car-export", "all", "{out}"}},
        {{"course-import", "{in}", "{out}"}, Input::file},
        {{"course-import", "{in}", "{new}/course", "textures={out}"}, Input::file},
        {{"course-obj", "courses/US/crestpark", "{out}"}},
        {{"course-shot", "courses/US/crestpark", "{out}"}},
        {{"db", "{out}"}},
        {{"engine-wav", "00001", "0", "{out}"}},
        {{"engine-wav", "00001", "0", "{new}/engine.wav", "0", "{out}"}},
        {{"engn", "sound/engine/00001", "{out}"}},
        {{"extract", "bgm/", "{out}"}},
        {{"ins", "sound/zv3sys.ins", "{out}"}},
        {{"livery-template", "arden_coupe", "{out}"}},
        {{"livery-template", "mod:arden", "{out}", "--mods={in}"}, Input::folder},
        {{"menu-image", "menu/US/arcade1.pmb", "0", "{out}"}},
        {{"menu-imgs", "race/US/display.imgs", "{out}"}},
        {{"menu-shot", "menu/US/arcade1.pmb", "{out}"}},
        {{"model", "cars/day/arden_coupe", "{out}"}},
        {{"model", "cars/day/arden_coupe", "{out}", "--livery={in}"}, Input::folder},
        {{"prm", "race/bronze.prm", "--packets", "{out}"}},
        {{"save-export", "{in}", "{out}"}, Input::file},
        {{"save-export", "--lang=FR", "{in}", "{out}"}, Input::file},
        {{"save-import", "{in}", "{out}"}, Input::file},
        {{"save-import", "--force", "{in}", "{out}"}, Input::file},
        {{"se-wav", "cursor", "{out}"}},
        {{"seq-wav", "0", "{out}"}},
        {{"tex", "cars/day/arden_coupe", "{out}"}},
        {{"tex-dump", "{out}"}},
        {{"tex-pcsx2", "{in}", "{out}"}, Input::folder},
        {{"text", "{out}"}},
        {{"text-render", "sw_28", "A", "{out}"}},
        {{"video-ads", "stream/opening.pss", "{out}"}},
        {{"video-fields", "stream/opening.pss", "{out}"}},
        {{"video-frames", "stream/opening.pss", "{out}"}},
        {{"video-ipu", "stream/course.ipic", "{out}"}},
        {{"video-wav", "stream/opening.pss", "{out}"}},
        {{"video-yuv", "stream/opening.pss", "{out}"}},
        {{"wav", "bgm/start.ads", "{out}"}},
    };
    return kCalls;
}

/// The commands that write no host file: they print what they find.
const std::set<std::string> kPrintOnly = {
    "ai-survey",     "bgm",         "car",          "car-lamps",    "course-info", "course-states",
    "course-survey", "info",        "input",        "ls",           "menu-mbl",    "menu-pmb",
    "menu-survey",   "misc-survey", "modcar",       "model-survey", "race-blend",  "race-carprims",
    "race-sheen",    "race-texlod", "se",           "seq",          "seq-survey",  "sound-survey",
    "tex-keys",      "track-probe", "track-survey", "video-info",   "video-psnr",  "video-survey",
};

/// The contents of a file, or of every file in a folder, by name.
std::map<std::string, Bytes> contents(const std::string& path) {
    std::map<std::string, Bytes> found;
    if (!std::filesystem::is_directory(path)) {
        found[path] = read_host_file(path).value_or(Bytes{});
        return found;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        found[entry.path().string()] = read_host_file(entry.path().string()).value_or(Bytes{});
    }
    return found;
}

class OwnInputs : public testing::Test {
protected:
    OwnInputs() {
        sample::DiscContent content;
        content.add_file("bgm/start.ads", to_bytes("not really a stream"));
        disc = dir.write("disc.iso", content.image());
        file_input = dir.write("input/career.sav", "TROV-ZVMODE 1\nend\n");
        folder_input = std::filesystem::path(dir.write("folder/a/canvas.png", "picture"))
                           .parent_path()
                           .parent_path()
                           .string();
        host_make_dir(dir.path("links"));
        host_make_dir(dir.path("new"));
    }

    std::string input_of(const Call& call) const {
        return call.input == Input::folder ? folder_input : file_input;
    }

    /// A symbolic link to `target`, made fresh.
    std::string link_to(const std::string& target) {
        const std::string link = dir.path("links/" + std::to_string(++links));
        std::filesystem::create_symlink(target, link);
        return link;
    }

    /// The outputs that each call is tried with: the disc and what it reads, as given and
    /// through a link, and the disc by a second name.
    std::vector<std::pair<std::string, std::string>> outputs_for(const Call& call) {
        const std::string hard_link = dir.path("links/disc-" + std::to_string(++links) + ".iso");
        std::filesystem::create_hard_link(disc, hard_link);
        std::vector<std::pair<std::string, std::string>> outputs = {
            {disc, disc}, {link_to(disc), disc}, {hard_link, disc}};
        if (call.input != Input::none) {
            outputs.emplace_back(input_of(call), input_of(call));
            outputs.emplace_back(link_to(input_of(call)), input_of(call));
        }
        return outputs;
    }

    std::vector<std::string> command_line(const Call& call, const std::string& output) const {
        std::vector<std::string> line = {kTool, call.words.front(), disc};
        for (std::size_t i = 1; i < call.words.size(); ++i) {
            std::string word = replace_all(call.words[i], kOut, output);
            word = replace_all(word, kIn, input_of(call));
            line.push_back(replace_all(word, kScratch, dir.path("new")));
        }
        return line;
    }

    TempDir dir;
    std::string disc;
    std::string file_input;
    std::string folder_input;
    int links = 0;
};

TEST_F(OwnInputs, EveryCommandHasACallOrPrintsOnly) {
    const std::set<std::string> registered = tool_command_names();
    ASSERT_THAT(registered, testing::Contains("info")) << "the usage text lists no commands";
    std::set<std::string> called;
    for (const Call& call : calls()) {
        called.insert(call.words.front());
    }
    for (const std::string& name : registered) {
        EXPECT_TRUE(called.contains(name) || kPrintOnly.contains(name))
            << name << " has no call here: add one for each output it writes, or list it as "
            << "writing nothing";
        EXPECT_FALSE(called.contains(name) && kPrintOnly.contains(name)) << name;
    }
    for (const std::string& name : called) {
        EXPECT_TRUE(registered.contains(name)) << name << " is no command of the tool";
    }
}

TEST_F(OwnInputs, NoCommandWritesOverWhatItReads) {
    for (const Call& call : calls()) {
        for (const auto& [output, input] : outputs_for(call)) {
            const std::map<std::string, Bytes> before = contents(input);
            const std::vector<std::string> line = command_line(call, output);
            const ProcessResult result = run(line);
            const std::string shown = join(line, " ");
            EXPECT_EQ(result.status, 1) << shown << "\n" << result.err;
            EXPECT_THAT(result.err, testing::AnyOf(HasSubstr(input + ", which this command reads"),
                                                   HasSubstr(input + " is read by this command")))
                << shown;
            EXPECT_THAT(result.err, Not(HasSubstr("Opened "))) << shown << ": the disc was opened";
            EXPECT_EQ(contents(input), before) << shown << " changed " << input;
            EXPECT_TRUE(std::filesystem::is_empty(dir.path("new"))) << shown;
        }
    }
}

TEST_F(OwnInputs, AFileNamedFromTheDiscThatLeadsToAnInputIsNotWrittenThrough) {
    const std::string out = dir.path("out");
    host_make_dir(out + "/bgm");
    std::filesystem::create_symlink(disc, out + "/bgm/start.ads");
    const std::map<std::string, Bytes> before = contents(disc);

    const ProcessResult result = run({kTool, "extract", disc, "bgm/", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("start.ads is the same file as " + disc));
    EXPECT_EQ(contents(disc), before);
}

}  // namespace
}  // namespace trov::test
