// The real programs killed while they write an output of many files into a folder that holds
// older ones: a car export of every car of the disc into a mod that grows car by car, the tool's
// and the mods screen's texture dumps over older ones, and an installed mod replaced by a newer
// archive. Each
// run is killed after a number of changes to the folder's tree that moves on from run to run, so
// the kills meet every part of the writing. Whatever the moment, the folder must hold what it held
// before a step or what it holds after it, never a part of one, and the next start must sweep what
// the killed run left.
//
// A few kills here; scripts/output-kills runs many (TROV_OUTPUT_KILLS).

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "disc/disc.h"
#include "model/texture/dump/dump.h"
#include "tests/e2e/save_kills/folder_watch.h"
#include "tests/e2e/support/game.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov::test {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 3;
/// Successive kills come this many changes apart, counted round the changes of a whole run.
constexpr int kKillStride = 97;

int kill_count() {
    const char* wanted = std::getenv("TROV_OUTPUT_KILLS");
    return wanted ? std::atoi(wanted) : kDefaultKills;
}

/// Every file below a folder and its bytes, but what lies in temporary folders of ours: what a
/// player sees there.
using Tree = std::map<std::string, std::string>;

Tree tree_of(const std::string& folder) {
    Tree tree;
    if (!fs::is_directory(folder)) {
        return tree;
    }
    for (auto entry = fs::recursive_directory_iterator(folder);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (is_temporary_name(entry->path().filename().string())) {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_regular_file()) {
            tree[fs::relative(entry->path(), folder).string()] =
                read_host_text(entry->path().string()).value_or("?");
        }
    }
    return tree;
}

/// The files of a tree, one a line, for a failure's message.
std::string names_of(const Tree& tree) {
    std::string names = std::to_string(tree.size()) + " files:";
    for (const auto& [name, bytes] : tree) {
        names += "\n  " + name;
    }
    return names;
}

/// The names of temporary folders or files of ours anywhere below a folder.
std::vector<std::string> temporaries_in(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (is_temporary_name(entry.path().filename().string())) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

/// Makes what a killed run left look a few minutes old, as it would by the time a player comes
/// back: an empty folder only just made may be a live writer's.
void age_temporaries(const std::string& folder) {
    const timespec when{std::time(nullptr) - 600, 0};
    const timespec times[2] = {when, when};
    for (const std::string& path : temporaries_in(folder)) {
        utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
}

/// Lines of the log that warn or report an error.
std::vector<std::string> complaints_in(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" WARN ") != std::string::npos || line.find(" ERROR ") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// A writer to kill: its command and the folder whose tree it writes.
struct KilledWriter {
    std::vector<std::string> command;
    std::map<std::string, std::string> variables;
    std::string watched;
};

/// Runs the writer whole once to learn how many changes it makes, then kills it again and again
/// at points spread over them; `reset` puts the folder back as it was before each run, and
/// `check` judges the folder after each kill.
template <typename Reset, typename Check>
void kill_repeatedly(const KilledWriter& writer, Reset reset, Check check) {
    reset();
    int span = 0;
    {
        Process whole(writer.command, writer.variables);
        FolderWatch watch(writer.watched, FolderWatch::Reach::tree);
        span = watch.wait_for_changes(std::numeric_limits<int>::max(), whole);
        ASSERT_EQ(whole.wait(), 0) << whole.err();
    }
    ASSERT_GT(span, 0);
    int killed = 0;
    for (int round = 0; round < kill_count(); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        reset();
        const int changes = 1 + round * kKillStride % span;
        Process run(writer.command, writer.variables);
        FolderWatch watch(writer.watched, FolderWatch::Reach::tree);
        const bool reached = watch.wait_for_changes(changes, run) >= changes;
        run.signal(SIGKILL);
        killed += run.wait() == 128 + SIGKILL && reached ? 1 : 0;
        check();
        if (testing::Test::HasFailure()) {
            return;
        }
    }
    std::printf("%d kills over %d changes a run\n", killed, span);
}

/// What a car export writes: the labels it exports, in order, from its report.
std::vector<std::string> exported_labels(const std::string& report) {
    std::vector<std::string> labels;
    const std::regex line(R"(^(\S+) -> \S+ \(\d+ files\)$)");
    std::istringstream in(report);
    for (std::string text; std::getline(in, text);) {
        if (std::smatch match; std::regex_match(text, match, line)) {
            labels.push_back(match[1]);
        }
    }
    return labels;
}

std::vector<std::string> car_export(const std::string& which, const std::string& mods) {
    return {program_path("zv3tool"), "car-export", sample_disc_path(), which, mods};
}

TEST(OutputKills, ACarExportKilledAnywhereLeavesEveryCarWholeOrAbsent) {
    // The mod's states between cars: none, then one more car at a time.
    const TempDir reference;
    const std::string reference_mods = reference.path("mods");
    fs::create_directories(reference_mods);
    Process all(car_export("all", reference.path("all")));
    ASSERT_EQ(all.wait(), 0) << all.err();
    const std::vector<std::string> labels = exported_labels(all.out());
    ASSERT_GE(labels.size(), 2u) << all.out();
    std::vector<Tree> states = {tree_of(reference_mods)};
    for (const std::string& label : labels) {
        Process one(car_export(label, reference_mods));
        ASSERT_EQ(one.wait(), 0) << one.err();
        states.push_back(tree_of(reference_mods));
    }
    ASSERT_EQ(states.back(), tree_of(reference.path("all"))) << "car by car as all at once";

    const Game game = Game::without_display();
    const std::string mods = game.data.path("mods");
    const KilledWriter writer{car_export("all", mods), {}, mods};
    kill_repeatedly(
        writer, [&] { fs::remove_all(mods), fs::create_directories(mods); },
        [&] {
            const Tree found = tree_of(mods);
            EXPECT_TRUE(std::ranges::find(states, found) != states.end()) << names_of(found);
            // The next start sweeps the killed run's half-made folder and finds nothing amiss.
            age_temporaries(mods);
            game.shot({sample_disc_path(), "--headless", "--no-gpu", "--screen", "cars"});
            EXPECT_THAT(temporaries_in(mods), testing::IsEmpty());
            EXPECT_THAT(complaints_in(game.log()), testing::IsEmpty());
            EXPECT_EQ(tree_of(mods), found);
        });
}

TEST(OutputKills, AToolDumpKilledAnywhereLeavesTheOlderFolderOrTheWholeNewOne) {
    const TempDir dir;
    const auto tex_dump = [&](const std::string& folder) {
        return std::vector<std::string>{program_path("zv3tool"), "tex-dump", sample_disc_path(),
                                        folder};
    };
    Process dump(tex_dump(dir.path("reference")));
    ASSERT_EQ(dump.wait(), 0) << dump.err();
    const std::string folder = dir.path("out/dump");
    const auto reset = [&] {
        fs::remove_all(dir.path("out"));
        fs::create_directories(folder + "/older");
        write_host_text(folder + "/older/notes.txt", "older");
    };
    Tree merged = tree_of(dir.path("reference"));
    merged["older/notes.txt"] = "older";
    reset();
    const Tree older = tree_of(folder);
    const auto check = [&] {
        const Tree found = tree_of(folder);
        EXPECT_TRUE(found == older || found == merged) << names_of(found);
    };
    // Kills spread over the whole run, and kills where the folder itself changes: the dump waits
    // hidden beside it until it is whole, so that is only once it joins.
    for (const std::string& watched : {dir.path("out"), folder}) {
        SCOPED_TRACE("counted in " + watched);
        kill_repeatedly(KilledWriter{tex_dump(folder), {}, watched}, reset, check);
    }
}

/// The mods screen's texture dump, which runs on until it is killed, into the folder the game
/// gives the sample disc's dump.
class TextureDumpKills : public testing::Test {
protected:
    void SetUp() override {
        const std::unique_ptr<Disc> disc = Disc::open(sample_disc_path());
        ASSERT_TRUE(disc);
        dumps = game.data.path(texture_pack::kDumpsFolder);
        folder = game.data.path(texture_pack::dump_folder(disc->info().serial));
        // The dump as the tool writes it from the same disc, over an older one of the player's.
        const TempDir reference;
        Process dump(
            {program_path("zv3tool"), "tex-dump", sample_disc_path(), reference.path("d")});
        ASSERT_EQ(dump.wait(), 0) << dump.err();
        merged = tree_of(reference.path("d"));
        ASSERT_TRUE(merged.contains("textures.txt"));
        merged[kOlder] = "older";
    }

    void reset() const {
        fs::remove_all(dumps);
        fs::create_directories(folder + "/" + std::string(path_parent(kOlder)));
        write_host_text(folder + "/" + kOlder, "older");
    }

    /// The dump is done once its index has joined the folder.
    bool done() const { return fs::exists(folder + "/textures.txt"); }

    std::unique_ptr<Process> start() const {
        return std::make_unique<Process>(
            std::vector<std::string>{program_path("trov"), sample_disc_path(), "--screen", "mods",
                                     "--headless", "--no-gpu"},
            std::map<std::string, std::string>{{"TROV_DATA_DIR", game.data.path()},
                                               {"SDL_VIDEO_DRIVER", "dummy"},
                                               {"TROV_SAVE_TEXTURES", "1"}});
    }

    static constexpr const char* kOlder = "older/0123456789abcdef.png";
    const Game game = Game::without_display();
    std::string dumps;
    std::string folder;
    Tree merged;
};

TEST_F(TextureDumpKills, ADumpKilledAnywhereLeavesTheOlderDumpOrTheWholeNewOne) {
    reset();
    int span = 0;
    {
        const std::unique_ptr<Process> whole = start();
        FolderWatch watch(dumps, FolderWatch::Reach::tree);
        while (!done() && whole->running()) {
            span += watch.wait_for_changes(1, *whole);
        }
        ASSERT_TRUE(done()) << game.log();
        whole->signal(SIGKILL);
        whole->wait();
    }
    ASSERT_EQ(tree_of(folder), merged);
    const Tree older = [&] {
        reset();
        return tree_of(folder);
    }();
    int killed = 0;
    for (int round = 0; round < kill_count(); ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        reset();
        const int changes = 1 + round * kKillStride % span;
        const std::unique_ptr<Process> run = start();
        FolderWatch watch(dumps, FolderWatch::Reach::tree);
        // A run may make fewer changes than the first: it is killed once its dump is in, then.
        for (int seen = 0; seen < changes && !done() && run->running();) {
            seen += watch.wait_for_changes(1, *run);
        }
        killed += done() ? 0 : 1;
        run->signal(SIGKILL);
        run->wait();
        const Tree found = tree_of(folder);
        EXPECT_TRUE(found == older || found == merged) << names_of(found);
        age_temporaries(dumps);
        game.shot({"--headless", "--no-gpu"});
        EXPECT_THAT(temporaries_in(dumps), testing::IsEmpty());
        EXPECT_THAT(complaints_in(game.log()), testing::IsEmpty());
        if (HasFailure()) {
            return;
        }
    }
    std::printf("%d kills before the dump was in, over %d changes a dump\n", killed, span);
}

/// An installed mod replaced by a newer archive of it, from the mods screen: the player says yes
/// to the replacement at frame 40.
class ModUpdateKills : public testing::Test {
protected:
    void SetUp() override {
        mods = game.data.path("mods");
        installed = mods + "/sample_garage";
        game.shot(install_run(), install_variables());
        newer = tree_of(installed);
        ASSERT_TRUE(newer.contains("mod.ini"));
        // The one installed before differs from the archive in a file and has one of its own.
        fs::copy(installed, seed.path("older"), fs::copy_options::recursive);
        write_host_text(seed.path("older/mod.ini"), "[mod]\nname = Sample Garage\nversion = 0\n");
        write_host_text(seed.path("older/notes.txt"), "only in the older one");
        reset();
        older = tree_of(installed);
    }

    void reset() const {
        fs::remove_all(installed);
        fs::remove_all(game.data.path(".mod-install"));
        fs::copy(seed.path("older"), installed, fs::copy_options::recursive);
    }

    static std::vector<std::string> install_run() {
        return {sample_disc_path(), "--screen", "mods", "--no-gpu"};
    }

    static std::map<std::string, std::string> install_variables() {
        return {{"TROV_MOD_ZIP", sample_disc_path("sample_garage.zip")},
                {"TROV_SHOT_FRAME", "120"},
                {"TROV_KEY_SCRIPT", "wait:40;tap:Return"}};
    }

    KilledWriter writer() const {
        std::vector<std::string> command = install_run();
        command.insert(command.begin(), program_path("trov"));
        command.insert(command.end(), {"--shot", game.data.path("shot.png")});
        std::map<std::string, std::string> variables = install_variables();
        variables["TROV_DATA_DIR"] = game.data.path();
        variables["SDL_VIDEO_DRIVER"] = "dummy";
        return {command, variables, game.data.path()};
    }

    const Game game = Game::without_display();
    const TempDir seed;
    std::string mods;
    std::string installed;
    Tree older;
    Tree newer;
};

TEST_F(ModUpdateKills, AnUpdateKilledAnywhereLeavesTheOlderModOrTheWholeNewOne) {
    kill_repeatedly(
        writer(), [&] { reset(); },
        [&] {
            const Tree found = tree_of(installed);
            EXPECT_TRUE(found == older || found == newer) << names_of(found);
            // The next start drops what the killed install left and says nothing is amiss.
            age_temporaries(game.data.path());
            game.shot({"--headless", "--no-gpu"});
            EXPECT_EQ(tree_of(installed), found);
            EXPECT_THAT(temporaries_in(game.data.path()), testing::IsEmpty());
            EXPECT_THAT(complaints_in(game.log()), testing::IsEmpty());
        });
}

}  // namespace
}  // namespace trov::test
