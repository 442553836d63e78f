// A championship's last round driven for real from the career: its result page tells how the
// series ended, and the page that follows it tells the player again, whether the title was won
// or went to another driver.

#include <gmock/gmock.h>

#include "tests/e2e/career_play/career_play.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

/// The Spring Championship before its last round, with the points so far: the player's, then
/// each of its five opponents'.
std::string before_the_last_round(const std::string& points) {
    return "champ G_e_spr_0500 2 3 G_e_spr_0501 G_e_spr_0502 G_e_spr_0503 5 arden_coupe_99_ai "
           "arden_lark_00_ai halvik_jarl_98_ai halvik_fjell_00_ai arden_wren_01_ai " +
           points + "\n";
}

/// Buys the first car, puts the career before the championship's last round and drives that
/// round from the title page's "Career", which goes on with the championship. The race goes to
/// its result page as soon as it is over, and on from there at once.
std::string drive_the_last_round(const CareerPlay& career, const std::string& points) {
    career.game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    career.menus("zv_mode:cd/cd_eng_arden", "down,wait:30,ok,wait:60,ok,wait:60,ok,wait:90");
    std::string save = career.game.data.read_text("saves/zvmode.sav");
    save.insert(save.rfind("end\n"), before_the_last_round(points));
    career.game.data.write("saves/zvmode.sav", save);

    // The round's pre-race menu starts it, its result page goes on, and the round's prize page
    // is confirmed once it has counted its prize into the credits.
    career.race("zv_mode:root", "wait:30,down,wait:10,cross,wait:60,wait:400,ok,wait:100",
                "laps=1,auto=1,warp=200,quick=1,qm=start+next_session", 1000);
    return career.game.log();
}

TEST(ChampionshipEnd, ALastRoundLostOnPointsSaysWhereThePlayerEnded) {
    const CareerPlay career("sample.iso");
    // Another driver is out of reach: the last round cannot take the title from him.
    const std::string log = drive_the_last_round(career, "30 60 0 0 0 0");
    ASSERT_THAT(log, HasSubstr("zv3menu: start race: go_race code=G_e_spr_0503 "));
    EXPECT_THAT(log, HasSubstr("Race result: The series is over: 2nd on points."));
    EXPECT_THAT(log, HasSubstr("vi vedu: championship lost on points, 2nd in the end"));
    EXPECT_THAT(log, HasSubstr("menu flow: presentation championship_over"));
    EXPECT_FALSE(career.save().championship.in_progress());
}

TEST(ChampionshipEnd, ALastRoundWonOnPointsCrownsThePlayer) {
    const CareerPlay career("sample.iso");
    const std::string log = drive_the_last_round(career, "60 10 0 0 0 0");
    ASSERT_THAT(log, HasSubstr("zv3menu: start race: go_race code=G_e_spr_0503 "));
    EXPECT_THAT(log, HasSubstr("Race result: Champion! The series is over."));
    EXPECT_THAT(log, HasSubstr("vi vedu: Champion! bonus "));
    EXPECT_THAT(log, HasSubstr("menu flow: presentation trophy_get"));
    EXPECT_FALSE(career.save().championship.in_progress());
}

}  // namespace
}  // namespace trov::test
