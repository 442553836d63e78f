// The Vexlin edition's side of the career session: only a Vexlin career answers, and a licence run
// is saved at once on a copy of the career.

#include "menu/career/vexlin_session.h"

#include <gtest/gtest.h>

#include "core/environment.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/temp_dir.h"

namespace trov::game {
namespace {

/// The sample's career data, marked as the Vexlin edition's when asked.
std::shared_ptr<const ZvData> career(bool vexlin) {
    auto data = std::make_shared<ZvData>();
    EXPECT_TRUE(data->load(test::sample_vfs().reader())) << data->error;
    if (vexlin) {
        data->game_kind = 1;
        data->arcade_cars["CLASS_LICENSE"] = {{"arden_coupe_99_ai", "LC00", 0, 0, true}};
        data->vexlin_rules = vexlin_rules(*data);
    }
    return data;
}

class VexlinSession : public testing::Test {
protected:
    VexlinSession() {
        unset_env("TROV_ZVMODE_NOSAVE");
        career_menu_state() = CareerMenuState{};
    }
    ~VexlinSession() override { career_menu_state() = CareerMenuState{}; }

    void open(bool vexlin) {
        career_menu_state().session =
            std::make_unique<ZvModeSession>(career(vexlin), dir.path("saves/career.txt"));
    }

    test::TempDir dir;
};

TEST_F(VexlinSession, OnlyAVexlinCareerAnswers) {
    EXPECT_FALSE(vexlin_active());
    EXPECT_EQ(vexlin_rules_now(), nullptr);
    EXPECT_FALSE(vexlin_save_license_run("LC00", 0, 60.0));
    open(false);
    EXPECT_FALSE(vexlin_active());
    EXPECT_EQ(vexlin_trophy_model("G_e_spr_0503"), "");
    open(true);
    EXPECT_TRUE(vexlin_active());
    ASSERT_NE(vexlin_rules_now(), nullptr);
    EXPECT_EQ(vexlin_rules_now()->licenses, std::vector<std::string>{"LC00"});
    // Grade 6 is no arcade difficulty; grade 0 none at all.
    EXPECT_EQ(vexlin_trophy_model("G_e_spr_0503"), "");
    EXPECT_EQ(vexlin_trophy_model("ANST0001"), "");
}

TEST_F(VexlinSession, ALicenceRunIsSavedAtOnceOnACopy) {
    open(true);
    EXPECT_TRUE(vexlin_save_license_run("LC00", 5, 61.5));
    ZvModeSession& session = *career_menu_state().session;
    EXPECT_TRUE(session.mode.state.vexlin.licenses.empty());
    ZvModeSession saved(career(true), session.save_path);
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.mode.state.vexlin.medal(0), 2);
    EXPECT_EQ(saved.mode.state.vexlin.licenses.at(0).time, 61.5);
    // No medal: nothing is saved, and the Vexlin edition still answers.
    EXPECT_TRUE(vexlin_save_license_run("LC01", -1, 50.0));
}

}  // namespace
}  // namespace trov::game
