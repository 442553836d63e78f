// The real program killed while it saves: a career that autosaves as its licence tests are run,
// and the save editor saving one change after another. Each run is killed after a number of
// changes to the save's folder that moves on from run to run over the whole of the saving, so
// the kills meet every step of a save. Whenever the kill comes, the save must read back as the
// one before or one that the run saved, and what a killed save left in the folder must go.
//
// A few kills here; scripts/save-kills runs a hundred of each (TROV_SAVE_KILLS).

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <set>

#include "core/files/durable_write.h"
#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "game/folders/save_files.h"
#include "tests/e2e/career_play/career_play.h"
#include "tests/e2e/save_kills/folder_watch.h"
#include "tests/support/process.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using game::GameState;

/// Kills of each kind unless TROV_SAVE_KILLS says otherwise.
constexpr int kDefaultKills = 4;

/// Successive kills come this many changes apart, counted round the changes of a whole run.
constexpr int kKillStride = 13;

int kill_count() {
    const char* wanted = std::getenv("TROV_SAVE_KILLS");
    return wanted ? std::atoi(wanted) : kDefaultKills;
}

std::string folder_of(const std::string& path) {
    return std::string(path_parent(path));
}

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const HostDirEntry& entry : host_dir_entries(folder)) {
        names.insert(entry.name);
    }
    return names;
}

/// The files of a folder and their bytes.
using Files = std::map<std::string, Bytes>;

Files files_in(const std::string& folder) {
    Files files;
    for (const std::string& name : names_in(folder)) {
        files[name] = read_host_file(folder + "/" + name).value_or(Bytes{});
    }
    return files;
}

/// The folder's files as they were, written in place by plain writes: temporary files of ours
/// are left to the game, which removes them when it next saves there.
void restore(const std::string& folder, const Files& files) {
    for (const auto& [name, bytes] : files) {
        std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size()) << name;
        EXPECT_EQ(std::fclose(file), 0) << name;
    }
}

/// Makes every file in the folder look a few minutes old, as a killed writer's would be by the
/// time a player comes back.
void age_files(const std::string& folder) {
    const timespec when{std::time(nullptr) - 600, 0};
    const timespec times[2] = {when, when};
    for (const std::string& name : names_in(folder)) {
        utimensat(AT_FDCWD, (folder + "/" + name).c_str(), times, 0);
    }
}

/// What a run left in the folder besides what was there: only temporary files of ours.
void expect_only_leftovers(const std::string& folder, const Files& before) {
    for (const std::string& name : names_in(folder)) {
        EXPECT_TRUE(before.contains(name) || is_temporary_name(name)) << name;
    }
}

GameState read_back(const std::string& path) {
    std::string error;
    std::optional<GameState> state = game::read_save(path, &error);
    EXPECT_TRUE(state) << error;
    return state.value_or(GameState{});
}

/// How a round of kills went.
struct Tally {
    int killed = 0;
    int finished = 0;  ///< the run ended before its kill came
};

/// A scripted run of the real program, killed after `changes` changes to the save's folder.
class SavingRun {
public:
    SavingRun(const Game& game, Game::Arguments args, Game::Variables variables)
        : game_(game), args_(std::move(args)), variables_(std::move(variables)) {}

    /// Runs to its end and gives the number of changes it made to the folder.
    int whole(const std::string& folder) const {
        const std::unique_ptr<Process> run = start();
        FolderWatch watch(folder);
        const int changes = watch.wait_for_changes(std::numeric_limits<int>::max(), *run);
        EXPECT_EQ(run->wait(), 0) << game_.log();
        return changes;
    }

    /// True when the kill came, false when the run ended first.
    bool killed_after(const std::string& folder, int changes) const {
        const std::unique_ptr<Process> run = start();
        FolderWatch watch(folder);
        const bool reached = watch.wait_for_changes(changes, *run) >= changes;
        run->signal(SIGKILL);
        const int status = run->wait();
        return reached && status == 128 + SIGKILL;
    }

private:
    std::unique_ptr<Process> start() const {
        Game::Variables variables = variables_;
        variables["TROV_DATA_DIR"] = game_.data.path();
        Game::Arguments args = args_;
        args.insert(args.begin(), program_path("trov"));
        return std::make_unique<Process>(args, variables);
    }

    const Game& game_;
    Game::Arguments args_;
    Game::Variables variables_;
};

/// A career of a new game with a car, in its own data folder.
class SaveKills : public testing::Test {
protected:
    void SetUp() override {
        // The name it offers, then Start to "Done" under the keyboard.
        const std::string name_it = "ok,wait:60,start,wait:10,ok,wait:60";
        career.menus("zv_mode:root", presses("down", 3) + "ok,wait:120," + name_it);
        career.menus("zv_mode:cd/cd_eng_arden",
                     "down,wait:10,down,wait:30,ok,wait:60,ok,wait:60,ok,wait:60,ok,wait:90");
        save = career.save_path();
        folder = folder_of(save);
        before = files_in(folder);
        old_state = read_back(save);
    }

    /// Kills `run` again and again at points spread over its saving; each time the save must be
    /// one that `acceptable` takes and the folder must hold nothing else but leftovers. At the end
    /// a whole run must clear those away.
    template <typename Acceptable>
    void kill_repeatedly(const SavingRun& run, Acceptable acceptable) {
        const int span = run.whole(folder);
        ASSERT_GT(span, 0) << "the run saved nothing";
        const GameState newest = read_back(save);
        Tally tally;
        for (int round = 0; round < kill_count(); ++round) {
            SCOPED_TRACE(round);
            restore(folder, before);
            const int changes = 1 + round * kKillStride % span;
            (run.killed_after(folder, changes) ? tally.killed : tally.finished) += 1;
            acceptable(read_back(save), newest);
            expect_only_leftovers(folder, before);
            if (HasFailure()) {
                return;
            }
        }
        std::printf("%d kills over %d changes a run, %d runs ended first\n", tally.killed, span,
                    tally.finished);
        age_files(folder);
        restore(folder, before);
        run.whole(folder);
        EXPECT_EQ(names_in(folder), names_in_before());
    }

    std::set<std::string> names_in_before() const {
        std::set<std::string> names;
        for (const auto& entry : before) {
            names.insert(entry.first);
        }
        return names;
    }

    CareerPlay career{"sample.iso"};
    std::string save;
    std::string folder;
    Files before;
    GameState old_state;
};

using Licences = decltype(GameState::licenses);

/// Licence results in the order they are run: the first `done` of those that the whole run
/// changed hold its results, the rest the old ones.
Licences results_after(const GameState& old_state, const GameState& newest, std::size_t done) {
    Licences results = old_state.licenses;
    for (std::size_t i = 0; i < results.size() && done > 0; ++i) {
        if (newest.licenses[i] != results[i]) {
            results[i] = newest.licenses[i];
            --done;
        }
    }
    return results;
}

TEST_F(SaveKills, ACareerKilledWhileItAutosavesKeepsTheOldSaveOrANewOne) {
    const std::string licence = disc_career_data(career.image)->catalog.licenses.front().id;
    std::string script = "ok,wait:100";
    for (int test = 2; test <= 8; ++test) {
        script += ",down,wait:10,ok,wait:100";
    }
    const SavingRun run(career.game,
                        {sample_disc_path(), "--screen", "zv3menu", "--no-gpu", "--pace", "off",
                         "--shot", career.game.data.path("shot.png")},
                        {{"SDL_VIDEO_DRIVER", "dummy"},
                         {"TROV_ZVMODE_FAKE_RACE", "1"},
                         {"TROV_ZV3MENU_OPEN", "zv_mode:lc/lc_" + licence},
                         {"TROV_ZV3MENU_SCRIPT", script},
                         {"TROV_SHOT_FRAME", "60"}});
    kill_repeatedly(run, [&](const GameState& saved, const GameState& newest) {
        ASSERT_NE(newest.licenses, old_state.licenses) << "the run saved no result";
        bool made = false;
        for (std::size_t done = 0; done <= saved.licenses.size(); ++done) {
            made = made || saved.licenses == results_after(old_state, newest, done);
        }
        EXPECT_TRUE(made) << "a save that no run made";
    });
}

TEST_F(SaveKills, TheSaveEditorKilledWhileItSavesKeepsTheOldSaveOrANewOne) {
    // The save, its Credits row, and twenty raises each saved at once.
    constexpr int kSaves = 20;
    std::string script = "wait:10;tap:Return;wait:10";
    for (int i = 0; i < kSaves; ++i) {
        script += ";tap:Right;wait:2;tap:P;wait:2";
    }
    const SavingRun run(career.game,
                        {sample_disc_path(), "--screen", "saveeditor", "--no-gpu", "--pace", "off",
                         "--shot", career.game.data.path("shot.png")},
                        {{"SDL_VIDEO_DRIVER", "dummy"},
                         {"TROV_KEY_SCRIPT", script},
                         {"TROV_SHOT_FRAME", std::to_string(30 + 4 * kSaves)}});
    kill_repeatedly(run, [&](const GameState& saved, const GameState& newest) {
        const std::int64_t step = (newest.credits - old_state.credits) / kSaves;
        ASSERT_GT(step, 0) << "the editor saved no raise";
        ASSERT_EQ(newest.credits, old_state.credits + step * kSaves);
        const std::int64_t raised = saved.credits - old_state.credits;
        EXPECT_TRUE(raised >= 0 && raised <= step * kSaves && raised % step == 0) << raised;
    });
}

}  // namespace
}  // namespace trov::test
