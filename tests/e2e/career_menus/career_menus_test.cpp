// The career played through the sample disc's own menu pages by the real program: a dealer's
// paints, a race page's buttons and a dirt race's tyres, a trade with another save's garage, a
// sale, the parts pages of the car settings, the records page that the race outside the career
// shares, and a mod event's race with its prize car, named on its page.

#include <gmock/gmock.h>

#include <algorithm>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kRichCareer = "TROV-ZVMODE 1\ncredits 100000\nend\n";

/// From the garage's front page down to its "Trade" item, and through the save page that asks
/// whose garage: the first save listed.
constexpr const char* kToTheTrade = "down,down,down,down,down,down,wait:10,ok,wait:60,ok,wait:80";

/// The frame by which a script of that many frames has run, with time for the page to settle.
std::string frame_after(int frames) {
    return std::to_string(frames + 40);
}

/// A run of the disc's menus opened at a page, with pad presses and waits.
Shot menus(const Game& game, const std::string& page, const std::string& script, int frames) {
    return game.shot({sample_disc_path(), "--no-gpu", "--screen", "zv3menu"},
                     {{"TROV_ZV3MENU_OPEN", "zv_mode:" + page},
                      {"TROV_ZV3MENU_SCRIPT", script},
                      {"TROV_SHOT_FRAME", frame_after(frames)}});
}

/// A career that has bought the first car of a dealer's page.
void buy_first_car(const Game& game, const std::string& dealer) {
    menus(game, dealer, "ok,wait:20,ok,wait:20,ok,wait:20,ok", 70);
}

/// The pixels that differ between two pictures inside a box of the 640 by 360 canvas.
int differences(const Shot& a, const Shot& b, float left, float top, float right, float bottom) {
    int count = 0;
    for (float y = top; y < bottom; y += 1) {
        for (float x = left; x < right; x += 1) {
            count += a.at(x, y) != b.at(x, y) ? 1 : 0;
        }
    }
    return count;
}

/// The pixels inside a box that are the middle of a letter, light on the dark pages, in one
/// picture and plainly dark in the other: what differs in the words, whatever lies behind them
/// and however their edges blend into it.
int text_differences(const Shot& a, const Shot& b, float left, float top, float right,
                     float bottom) {
    const auto lit = [](Color c) { return std::min({c.r, c.g, c.b}) > 210; };
    const auto dark = [](Color c) { return std::max({c.r, c.g, c.b}) < 120; };
    int count = 0;
    for (float y = top; y < bottom; y += 1) {
        for (float x = left; x < right; x += 1) {
            const Color pa = a.at(x, y);
            const Color pb = b.at(x, y);
            count += (lit(pa) && dark(pb)) || (lit(pb) && dark(pa)) ? 1 : 0;
        }
    }
    return count;
}

TEST(CareerMenus, ThePagesWhereMoneyIsSpentOrWonShowTheCredits) {
    struct Page {
        const char* name;
        const char* script;
    };
    // The dealer's buy page, a series and its entry page, the garage, the map, the page that
    // sells a car and the page that sells wheels.
    const Page pages[] = {{"cd/cd_eng_arden", "down,wait:30,ok"},
                          {"r/beginner/sun", "wait:10"},
                          {"r/beginner/sun", "down,wait:10,ok"},
                          {"hm/hm", "wait:10"},
                          {"map", "wait:10"},
                          {"hm/hm_gr", "wait:20,ok"},
                          {"at/ws/ws", "wait:10,ok"}};
    const char* garage = "ride 0\ncar 0 arden_wren_01 0 - -\n";
    const Game poor = Game::without_display();
    poor.data.write("saves/zvmode.sav",
                    std::string("TROV-ZVMODE 1\ncredits 20000\n") + garage + "end\n");
    const Game rich = Game::without_display();
    rich.data.write("saves/zvmode.sav",
                    std::string("TROV-ZVMODE 1\ncredits 987654\n") + garage + "end\n");
    for (const Page& page : pages) {
        const Shot few = menus(poor, page.name, page.script, 60);
        const Shot many = menus(rich, page.name, page.script, 60);
        // The credits' figure, at the right of the heading.
        EXPECT_GT(differences(few, many, 412, 32, 520, 50), 40) << page.name << " " << page.script;
    }
}

TEST(CareerMenus, UpAndDownOnADealersCarPageChooseThePaintThatBuyBuys) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    // The first car's page, its second paint, its "Buy" and the question's "Buy".
    menus(game, "cd/cd_eng_arden", "ok,wait:20,down,wait:20,ok,wait:20,ok", 90);
    // The bought car's line: serial, car, then its paint.
    EXPECT_THAT(game.data.read_text("saves/zvmode.sav"), HasSubstr("car 0 arden_coupe_99 1 "));
}

TEST(CareerMenus, RightOnARacesPageGoesFromRaceToTheCarsItAdmits) {
    // Cross on the entry page's "Race" starts the race, won at once; its "Admitted cars" stands to
    // the right of it and opens the list of cars instead.
    for (const bool right : {false, true}) {
        const Game game = Game::without_display();
        game.data.write("saves/zvmode.sav", kRichCareer);
        buy_first_car(game, "cd/cd_eng_arden");
        const std::string script =
            std::string("down,wait:10,ok,wait:40,") + (right ? "right,wait:10," : "") + "ok";
        game.shot({sample_disc_path(), "--no-gpu", "--screen", "zv3menu"},
                  {{"TROV_ZV3MENU_OPEN", "zv_mode:r/beginner/sun"},
                   {"TROV_ZV3MENU_SCRIPT", script},
                   {"TROV_ZVMODE_FAKE_RACE", "1"},
                   {"TROV_SHOT_FRAME", frame_after(200)}});
        const bool raced = game.log().find("zv3menu: start race: go_race ") != std::string::npos;
        EXPECT_EQ(raced, !right) << script;
    }
}

TEST(CareerMenus, ADirtRacesPageSellsTheTyresThatItsRaceAsksFor) {
    // The dirt race admits no car without dirt tyres; its page's "Dirt tyres", to the right of
    // "Race", opens the tune shop's card, whose "Buy" buys them, and then the race starts.
    for (const bool buy : {false, true}) {
        const Game game = Game::without_display();
        game.data.write("saves/zvmode.sav", kRichCareer);
        buy_first_car(game, "cd/cd_eng_arden");
        const std::string script = std::string("down,wait:10,ok,wait:40,") +
                                   (buy ? "right,wait:10,ok,wait:40,down,wait:10,ok,wait:40,"
                                          "left,wait:10,"
                                        : "") +
                                   "ok";
        game.shot({sample_disc_path(), "--no-gpu", "--screen", "zv3menu"},
                  {{"TROV_ZV3MENU_OPEN", "zv_mode:r/dirt/isl"},
                   {"TROV_ZV3MENU_SCRIPT", script},
                   {"TROV_ZVMODE_FAKE_RACE", "1"},
                   {"TROV_SHOT_FRAME", frame_after(300)}});
        const std::string log = game.log();
        EXPECT_EQ(log.find("vi vedu: bought part for ") != std::string::npos, buy) << script;
        EXPECT_EQ(log.find("zv3menu: start race: go_race code=D_isl_0001") != std::string::npos,
                  buy)
            << script;
    }
}

TEST(CareerMenus, ATradeBuysACopyOfTheOtherSavesCar) {
    const Game partner = Game::without_display();
    partner.data.write("saves/zvmode.sav", kRichCareer);
    buy_first_car(partner, "cd/cd_ger_halvik");
    const std::string partner_save = partner.data.read_text("saves/zvmode.sav");
    ASSERT_THAT(partner_save, HasSubstr("car 0 halvik_fjell_00 "));

    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    game.data.write("saves/current.txt", "zvmode.sav\n");
    game.data.write("saves/partner.sav", partner_save);
    // The partner's first car, its page's "Buy a copy", and the question's "Buy".
    menus(game, "hm/hm", std::string(kToTheTrade) + ",ok,wait:60,ok,wait:30,ok,wait:40", 420);

    EXPECT_THAT(game.log(), HasSubstr("vi vedu: bought Halvik Fjell for "));
    const std::string save = game.data.read_text("saves/zvmode.sav");
    EXPECT_THAT(save, HasSubstr("car 0 halvik_fjell_00 "));
    EXPECT_THAT(save, Not(HasSubstr("credits 100000\n")));
    // The partner keeps its car.
    EXPECT_EQ(game.data.read_text("saves/partner.sav"), partner_save);
}

TEST(CareerMenus, ACarIsSoldFromItsPage) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    buy_first_car(game, "cd/cd_ger_halvik");
    buy_first_car(game, "cd/cd_eng_arden");
    // The newest car heads the list; its page's "Sell it", and the question's "Sell".
    menus(game, "hm/hm_gr", "wait:20,ok,wait:40,down,down,wait:10,ok,wait:30,ok,wait:40", 190);

    EXPECT_THAT(game.log(), HasSubstr("vi vedu: sold for "));
    const std::string save = game.data.read_text("saves/zvmode.sav");
    EXPECT_THAT(save, Not(HasSubstr(" arden_coupe_99 ")));
    EXPECT_THAT(save, HasSubstr(" halvik_fjell_00 "));
}

/// The credits that the career's save holds.
long long saved_credits(const Game& game) {
    const std::string save = game.data.read_text("saves/zvmode.sav");
    const std::size_t from = save.find("credits ");
    return std::stoll(save.substr(from + 8));
}

/// A rich career that has bought its first car, for the garage's services, and the credits it
/// holds before any is paid for.
class GarageService : public testing::Test {
protected:
    void SetUp() override {
        game.data.write("saves/zvmode.sav", kRichCareer);
        buy_first_car(game, "cd/cd_eng_arden");
        before = saved_credits(game);
    }

    const Game game = Game::without_display();
    long long before = 0;
};

TEST_F(GarageService, ConfirmDuringACarWashIsIgnoredUntilTheWashEnds) {
    // The garage's "Car wash", then confirm again 20 frames into the wash, and once more after
    // the wash has run its 212 frames.
    menus(game, "hm/hm", "down,wait:10,ok,wait:20,ok,wait:40", 80);
    EXPECT_EQ(saved_credits(game), before - 50);
    menus(game, "hm/hm", "down,wait:10,ok,wait:240,ok,wait:40", 300);
    EXPECT_EQ(saved_credits(game), before - 150);
}

TEST_F(GarageService, KeepsTheFocusOnItsItem) {
    // The garage's "Oil change", and confirm again once it is done: the focus is still on the oil
    // change, which is paid twice, not on the car wash above it.
    menus(game, "hm/hm", "down,down,wait:10,ok,wait:400,ok,wait:400", 820);
    EXPECT_EQ(saved_credits(game), before - 500);
}

/// Whether a colour is the amber of fresh oil, or the dark brown of old oil: not the blue of the
/// empty gauge.
bool fresh_oil(Color c) {
    return c.r > 180 && c.g > 110 && c.b < 90;
}
bool old_oil(Color c) {
    return c.r < 130 && c.g < 100 && c.r > c.b + 20;
}

TEST(CareerMenus, AnOilChangeDrainsTheGaugeOfOldOilAndTakesNoKeysUntilItIsFull) {
    // A car whose oil has run its whole life.
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav",
                    "TROV-ZVMODE 1\ncredits 100000\nride 0\ncar 0 arden_wren_01 0 - -\n"
                    " cond 0 -300000 300000 0\nend\n");
    // The middle of the gauge's oil, at the right of the car.
    const float x = 512;
    const float y = 211;
    const Shot before = menus(game, "hm/hm", "down,down,wait:10", 20);
    EXPECT_TRUE(old_oil(before.at(x, y)));

    // "Oil change", and confirm again 20 frames into it, while the oil drains.
    const Shot after = menus(game, "hm/hm", "down,down,wait:10,ok,wait:20,ok,wait:400", 440);
    EXPECT_TRUE(fresh_oil(after.at(x, y)));
    EXPECT_EQ(saved_credits(game), 100000 - 250);
}

TEST(CareerMenus, APartBoughtInTheShopIsFittedOnItsPage) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    buy_first_car(game, "cd/cd_eng_arden");
    // The tune shop's sports tyres, bought and not fitted.
    menus(game, "ts/ts_parts", "down,down,down,wait:10,ok,wait:30,down,wait:10,ok,wait:30", 100);
    const std::string bought = game.data.read_text("saves/zvmode.sav");
    ASSERT_THAT(game.log(), HasSubstr("vi vedu: bought part for "));

    // The settings' "Parts", "Front tyres", then the second tyre of the page: the sports ones.
    game.shot({sample_disc_path(), "--no-gpu", "--screen", "zvsetting"},
              {{"TROV_ZVSETTING_SCRIPT", "down,down,wait:10,ok,wait:30,ok,wait:30,down,wait:10,ok"},
               {"TROV_SHOT_FRAME", frame_after(100)}});
    const std::string fitted = game.data.read_text("saves/zvmode.sav");
    const auto parts = [](const std::string& save) {
        const std::size_t from = save.find(" parts ");
        return save.substr(from, save.find('\n', from) - from);
    };
    EXPECT_NE(parts(fitted), parts(bought));
}

TEST(CareerMenus, AModEventsRaceWonGivesItsPrizeCar) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    game.data.write("mods/tests/mod.ini", "[mod]\nname = Tests\n");
    game.data.write("mods/tests/events/listed.ini",
                    "[event]\ntitle = Listed Cup\nprize_cars = arden_coupe_99\n"
                    "[field]\nopponents = arden_wren_01, halvik_fjell_00, arden_lark_00\n"
                    "[race1]\ncourse = harbour\ngrid = listed\n");
    buy_first_car(game, "cd/cd_eng_arden");
    // The event's page in the custom league, its race below the rules, and the entry page's "Race",
    // won at once.
    game.shot({sample_disc_path(), "--no-gpu", "--screen", "zv3menu"},
              {{"TROV_ZV3MENU_OPEN", "zv_mode:r/custom/listed"},
               {"TROV_ZV3MENU_SCRIPT", "down,wait:10,ok,wait:40,ok"},
               {"TROV_ZVMODE_FAKE_RACE", "1"},
               {"TROV_SHOT_FRAME", frame_after(200)}});

    EXPECT_THAT(game.log(), HasSubstr("zv3menu: start race: go_race code=Xtests_listed_0001 "));
    EXPECT_THAT(game.log(), HasSubstr("vi vedu: prize car: Arden Coupe"));
    const std::string save = game.data.read_text("saves/zvmode.sav");
    EXPECT_THAT(save,
                testing::ContainsRegex("\ncar 1 arden_coupe_99 [0-9]+ - Xtests_listed_0000\n"));
    EXPECT_THAT(save, HasSubstr("\nprize Xtests_listed_0000\n"));
}

/// The prize-car page after a mod event that gives `car` is won at once, its roulette stopped.
Shot prize_car_page(const char* car) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    game.data.write("mods/tests/mod.ini", "[mod]\nname = Tests\n");
    game.data.write("mods/tests/events/listed.ini",
                    std::string("[event]\ntitle = Listed Cup\nprize_cars = ") + car +
                        "\n[field]\nopponents = arden_wren_01\n[race1]\ncourse = harbour\n");
    buy_first_car(game, "cd/cd_eng_arden");
    const Shot shot = game.shot({sample_disc_path(), "--no-gpu", "--screen", "zv3menu"},
                                {{"TROV_ZV3MENU_OPEN", "zv_mode:r/custom/listed"},
                                 {"TROV_ZV3MENU_SCRIPT", "down,wait:10,ok,wait:40,ok"},
                                 {"TROV_ZVMODE_FAKE_RACE", "1"},
                                 {"TROV_SHOT_FRAME", "600"}});
    EXPECT_THAT(game.log(), HasSubstr("vi vedu: prize car: "));
    return shot;
}

TEST(CareerMenus, APrizeCarsPageNamesTheCarWon) {
    // Two events alike but for the car they give: the pages differ in the line under the title.
    const Shot coupe = prize_car_page("arden_coupe_99");
    const Shot fjell = prize_car_page("halvik_fjell_00");
    EXPECT_GT(text_differences(coupe, fjell, 165, 30, 320, 52), 40) << "the car's name";
    EXPECT_EQ(text_differences(coupe, fjell, 165, 0, 320, 30), 0) << "the title";
}

TEST(CareerMenus, AModEventsPagesAreHeadedByTheirLeagueNotByTheSeriesTheyCopy) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav", kRichCareer);
    game.data.write("mods/tests/mod.ini", "[mod]\nname = Tests\n");
    game.data.write("mods/tests/events/listed.ini",
                    "[event]\ntitle = Listed Cup\n[field]\nopponents = arden_wren_01\n"
                    "[race1]\ncourse = harbour\n");
    // The custom league's event is laid out on copies of the first series' pages.
    const std::pair<const char*, const char*> pages[] = {
        {"r/custom/listed", "r/beginner/sun"}, {"r/custom/listed_entry", "r/beginner/sun_entry"}};
    for (const auto& [copy, source] : pages) {
        const Shot event = menus(game, copy, "wait:10", 10);
        const Shot series = menus(game, source, "wait:10", 10);
        // The heading's words, left of the credits.
        EXPECT_GT(text_differences(event, series, 110, 30, 300, 50), 40) << copy;
    }
}

TEST(CareerMenus, TheRecordsPageListsAStoredRecord) {
    const Game game = Game::without_display();
    game.data.write("saves/zvmode.sav",
                    "TROV-ZVMODE 1\nrank mt:M400 14.237 arden_coupe_99 3 K.Tester 0 -\nend\n");
    const auto records = [&](const char* key) {
        return game.shot({sample_disc_path(), "--no-gpu", "--screen", "zvrecords"},
                         {{"TROV_RECORDS_KEY", key}, {"TROV_SHOT_FRAME", "40"}});
    };
    const Shot stored = records("mt:M400");
    const Shot none = records("mt:M1000");
    // The holder's name, the car and the time on the first row; the second row is empty in both.
    EXPECT_GT(differences(stored, none, 130, 92, 500, 104), 100);
    EXPECT_EQ(differences(stored, none, 130, 111, 500, 123), 0);
}

}  // namespace
}  // namespace trov::test
