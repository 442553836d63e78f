/*
 * Checks the arcade races of the career menus: what the carousels offer, which event code a race
 * request ends up with, and how a result is booked, shown and saved. The functions under test take
 * no session, so they reach the career that the fixture started through shared state, and a test
 * steers them by changing that session's garage or data. A request is rewritten in place by
 * arcade_prepare, while a result goes through on_arcade_result into the save and the queue of
 * shows. Custom paints and the speed unit are shared as well, and the tests that set them put them
 * back.
 */
#include <gmock/gmock.h>

#include "core/files/host_files.h"
#include "data/mod_files/mod_car_def.h"
#include "game/data/zv_data.h"
#include "game/folders/save_files.h"
#include "game/paints/paint_registry.h"
#include "game/shop/goods.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/races/arcade_cars.h"
#include "menu/career/races/career_arcade.h"
#include "menu/career/saves/session_runs.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/pmb_file.h"
#include "mods/cars/mod_cars.h"
#include "sim/spec/car_spec.h"
#include "tests/game/sample_career_data.h"
#include "tests/menu/career/sample_career.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"
#include "tests/support/write_fault.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::GameRequest;
using menu::flow::GameResult;
using testing::ElementsAre;
using testing::HasSubstr;

// The session belongs to `career`, so the pointer owns nothing and goes stale with the fixture.
// `code` is the label of the catalog's first dealer car, copied as a string so that it outlasts a
// change of the session's data.
class CareerArcade : public testing::Test {
protected:
    CareerArcade() {
        session = &career.start();
        session->mode.state.credits = 1'000'000;
        code = session->mode.data->catalog.dealer_cars.front().label;
    }

    test::SampleCareer career;
    ZvModeSession* session = nullptr;
    std::string code;
};

TEST_F(CareerArcade, TrophiesByDifficulty) {
    // The five long codes differ in their second character, and the model follows it: E, N, H and
    // P have a trophy, X has none. A null model means that no show is expected, as for the code
    // that is too short.
    const std::pair<const char*, const char*> kCases[] = {
        {"AEST0001", "race/a_easy_gold.prm"},
        {"ANST0001", "race/a_normal_gold.prm"},
        {"AHST0001", "race/a_hard_gold.prm"},
        {"APST0001", "race/a_special_gold.prm"},
        {"AXST0001", nullptr},
        {"A", nullptr},
    };
    for (const auto& [code, model] : kCases) {
        const std::optional<Show> show = arcade_trophy_show(code);
        ASSERT_EQ(show.has_value(), model != nullptr) << code;
        if (show) {
            EXPECT_EQ(show->model, model);
            EXPECT_EQ(show->page, "arcade_mini");
            EXPECT_EQ(show->rank_text, "1st");
        }
    }
}

TEST_F(CareerArcade, AGarageCarRacesInTheClassOfItsPower) {
    ASSERT_GE(session->mode.garage.buy_car(code, 0), 0);
    GameRequest request;
    request.action = "single_race";
    request.car = "hg0";
    request.course = "crestpark";
    // The request asks for class C and step 2, but the car decides: the class letter and the last
    // digit are written anew from the band of its mass and power, and the leading "AN" stays.
    request.code = "ANCT0002";
    arcade_prepare(request);
    EXPECT_EQ(request.car, code);
    const GarageCar& car = session->mode.state.garage[0];
    const std::optional<sim::CarSpec> spec = session->mode.dealer.car_spec(car, nullptr);
    ASSERT_TRUE(spec);
    const ArcadeBand band = arcade_band(spec->mass, session->mode.dealer.power_ps(car));
    EXPECT_EQ(request.code, std::string("AN") + band.letter + "T000" + std::to_string(band.step));
    EXPECT_TRUE(request.has_condition);
    EXPECT_EQ(request.garage_index, 0);

    // The first call replaced "hg0" by the car's label, so the garage name must be set again
    // before the request is reused. On this dirt course the class and step asked for both give way
    // to ANAD0001.
    request.car = "hg0";
    request.course = "islanddirt";
    request.code = "ANCT0002";
    arcade_prepare(request);
    EXPECT_EQ(request.code, "ANAD0001");
}

TEST_F(CareerArcade, ATimeTrialRacesTheEventItsPageChose) {
    GameRequest request;
    request.action = "time_trial";
    request.course = "AT010001";
    arcade_prepare(request);
    EXPECT_EQ(request.code, "AT010001");
    // A course is no time trial, and a code already given stays.
    for (const auto& [course, code] : {std::pair("crestpark", ""), std::pair("AT010001", "X1")}) {
        // The request still holds the code of the pass before, so both fields are set afresh. X1
        // must survive although AT010001 would fill an empty code.
        request.course = course;
        request.code = code;
        arcade_prepare(request);
        EXPECT_EQ(request.code, code) << course;
    }
}

TEST_F(CareerArcade, CarouselsOfferWhatTheCareerHas) {
    // The list is filtered and reordered in place: "extra" goes, the guest garage goes in a single
    // race, and the rest comes back in an order of its own, not in the order given.
    std::vector<std::string> classes = {"class_s", "extra", "guest_garage", "class_c",
                                        "home_garage"};
    arcade_entries("ar/select_class", "single_race", "", classes);
    EXPECT_THAT(classes, ElementsAre("class_c", "class_s", "home_garage"));
    classes = {"guest_garage", "class_c"};
    arcade_entries("ar/select_class", "two_player_battle", "", classes);
    EXPECT_THAT(classes, ElementsAre("class_c", "guest_garage"));

    std::vector<std::string> courses = {"nowhere"};
    arcade_entries("ar/select_course", "single_race", "", courses);
    EXPECT_THAT(courses, ElementsAre("nowhere"));

    ASSERT_GE(session->mode.garage.buy_car(code, 0), 0);
    ASSERT_GE(session->mode.garage.buy_car(code, 0), 0);
    // For a garage the names passed in count for nothing: "x" is dropped and the list is built
    // from the cars owned, hg0 and hg1 after two purchases. The guest garage leaves it empty.
    std::vector<std::string> cars = {"x"};
    arcade_entries("ar/select_car", "single_race", "home_garage", cars);
    EXPECT_THAT(cars, ElementsAre("hg0", "hg1"));
    arcade_entries("ar/select_car", "single_race", "guest_garage", cars);
    EXPECT_TRUE(cars.empty());

    EXPECT_EQ(arcade_disabled("ar/select_class", "crestpark", "home_garage"), "");
    EXPECT_EQ(arcade_disabled("ar/select_class", "crestpark", "guest_garage"),
              "disable_no_car_doc");
    EXPECT_EQ(arcade_disabled("ar/select_class", "crestpark", "class_dirt"), "disable_dirt_doc");
    EXPECT_EQ(arcade_disabled("ar/select_class", "islanddirt", "class_b"), "disable_road_doc");
    EXPECT_EQ(arcade_disabled("ar/select_car", "islanddirt", "hg0"), "disable_dirt_doc");
    // Dirt tires at the front are enough to lift the refusal that the same question met just
    // before. hg0 is garage[0], as the garage names count from zero.
    session->mode.state.garage[0].owned.set(kDirtFrontTires);
    EXPECT_EQ(arcade_disabled("ar/select_car", "islanddirt", "hg0"), "");
    EXPECT_EQ(arcade_image("hg1"), code);
    EXPECT_EQ(arcade_colors("hg0").size(), 1u);
}

TEST_F(CareerArcade, AModCarRacesTheStepOfItsClass) {
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    data->add_mod_car({.label = "stepped", .race_variant = 1});
    data->add_mod_car({.label = "first", .race_variant = 0});
    // arcade_prepare looks the mod cars up in the session's data, so the swap has to come before
    // the first request.
    session->mode.data = data;
    // The parameter `code` hides the fixture's member inside the lambda; the last check below
    // passes that member as the car.
    const auto code_for = [](const char* car, const char* code) {
        GameRequest request;
        request.action = "single_race";
        request.car = car;
        request.course = "crestpark";
        request.code = code;
        arcade_prepare(request);
        return request.code;
    };
    // The last digit becomes race_variant + 1 and replaces the one asked for: variant 1 turns 0001
    // into 0002, and variant 0 turns 0002 into 0001.
    EXPECT_EQ(code_for("stepped", "ANBT0001"), "ANBT0002");
    EXPECT_EQ(code_for("first", "ANBT0002"), "ANBT0001");
    EXPECT_EQ(code_for("stepped", "ANAD0001"), "ANAD0001");     // dirt has one step
    EXPECT_EQ(code_for(code.c_str(), "ANBT0001"), "ANBT0001");  // a disc car keeps its event
}

/// The entries of one of the sample disc's arcade car pages as its carousel collects them: the
/// cars that the hidden layer names and has an icon of.
std::vector<std::string> sample_car_page_entries(const std::string& name = "ar/select_car") {
    const Bytes bytes = test::sample_vfs().read("menu/US/arcade1.pmb").value();
    const menu::PmbFile file = menu::PmbFile::parse(bytes);
    const int page = file.find_page(name);
    // ASSERT macros need a void function, so this check lets the code run on, and a negative page
    // index has to be caught below before it is used.
    EXPECT_GE(page, 0);
    const menu::Layer* hidden =
        page < 0 ? nullptr
                 : menu::find_layer(file.pages.at(static_cast<std::size_t>(page)).layers,
                                    menu::kHiddenLayer);
    std::vector<std::string> entries;
    // The two arms of the conditional yield a vector by value, so the loop walks a copy that lives
    // until it ends. Without a hidden layer it makes no turn.
    for (const menu::Element& element : hidden ? hidden->elements : std::vector<menu::Element>()) {
        // The icon is an element of the same layer with "_mini" added to the name:
        // arden_lark_00_arc counts if arden_lark_00_arc_mini is there too.
        if ((element.type & 1) && menu::find_element(*hidden, element.name + "_mini")) {
            entries.push_back(element.name);
        }
    }
    return entries;
}

TEST_F(CareerArcade, AClassListsTheSamplePagesCarsOfItsClassAndAModCarOnce) {
    std::vector<std::string> cars = sample_car_page_entries();
    ASSERT_EQ(cars.size(), 6u);
    arcade_entries("ar/select_car", "single_race", "class_c", cars);
    // The class's other car opens at the first arcade level.
    EXPECT_THAT(cars, ElementsAre("arden_lark_00_arc"));

    const std::shared_ptr<ZvData> data = test::sample_career_data();
    std::string error;
    const std::optional<data::ModCarDef> def = data::parse_mod_car(
        "[car]\nlabel = corvan_zr\nname = Corvan ZR\nmaker = Corvan\ndonor = arden_lark_00\n"
        "[arcade]\nclass = C\n",
        &error);
    ASSERT_TRUE(def) << error;
    ASSERT_TRUE(data::add_mod_car(*data, *def, &error, nullptr)) << error;
    // The class table names the mod car here and the page's list names it again below; together
    // they must still give one entry.
    data->arcade_cars["CLASS_C"].push_back({"corvan_zr", {}, 0, 0, true});
    session->mode.data = data;
    cars = sample_car_page_entries();
    cars.push_back("corvan_zr");  // as the mod menus name it on the page
    arcade_entries("ar/select_car", "single_race", "class_c", cars);
    EXPECT_THAT(cars, ElementsAre("arden_lark_00_arc", "corvan_zr"));
}

TEST_F(CareerArcade, EachSideOfTheTwoPlayerPageOffersTheCarsOfItsClass) {
    // The two players' setup narrows the page's cars for a class as the one-player page does.
    for (const auto& [choice, car] :
         {std::pair{"class_c", "arden_lark_00_arc"}, {"class_b", "arden_coupe_99_arc"}}) {
        std::vector<std::string> cars = sample_car_page_entries("ar/select_car_2p");
        ASSERT_EQ(cars.size(), 6u);
        // The names were read from the two-player page, yet the filter is asked about
        // "ar/select_car", with the battle's action and one side's class.
        arcade_entries("ar/select_car", "two_player_battle", choice, cars);
        EXPECT_THAT(cars, ElementsAre(car)) << choice;
    }
}

TEST_F(CareerArcade, AModCarOffersItsOwnPaints) {
    const std::shared_ptr<ZvData> data = test::sample_career_data();
    // The mod car stands on a disc car's records, as one built on a donor does.
    data::ModCar car{.label = code};
    car.paints = {{"Orange", {1, 0.5f, 0}}, {"Grey", {0.5f, 0.5f, 0.5f}}};
    data->add_mod_car(car);
    session->mode.data = data;
    // Red goes into the lowest byte and blue into the third. For Orange, red 1 gives 0xFF, green
    // 0.5 × 255 = 127.5 rounds to 0x80 and blue is 0, hence 0x0080FF. The disc car's own colours
    // are not listed.
    EXPECT_THAT(arcade_colors(code),
                ElementsAre(std::pair<std::string, std::uint32_t>("Orange", 0x0080FF),
                            std::pair<std::string, std::uint32_t>("Grey", 0x808080)));
}

TEST_F(CareerArcade, ACarsCustomPaintsFollowItsOwnColours) {
    const ZvData& data = *session->mode.data;
    const std::string model = data.model(code);
    const std::size_t own = arcade_colors(code).size();
    ASSERT_GT(own, 0u);
    auto paints = std::make_shared<race::CustomPaints>(data.colors);
    ASSERT_TRUE(paints->add({.name = "Sunset", .model = model, .color = 0x2E9AF2}));
    race::set_custom_paints(paints);
    const auto colours = arcade_colors(code);
    // The registered paints outlive the test, so they are cleared before the ASSERT below, which
    // could leave the test early and let "Sunset" reach later ones.
    race::set_custom_paints(nullptr);
    ASSERT_EQ(colours.size(), own + 1);
    EXPECT_EQ(colours.back(), (std::pair<std::string, std::uint32_t>("Sunset", 0x2E9AF2)));

    // A paint set that counts the car's own paints otherwise lists none of its own.
    auto other = std::make_shared<race::CustomPaints>();
    // This set was made without the disc's colours and is filled past add(), so its count of the
    // car's own paints does not match, and "Odd" must stay out of the list.
    other->by_key[model].push_back({.name = "Odd", .model = model});
    race::set_custom_paints(other);
    EXPECT_EQ(arcade_colors(code).size(), own);
    race::set_custom_paints(nullptr);
}

TEST_F(CareerArcade, CoursePagesShowTheirLengthInThePlayersUnit) {
    set_speed_unit(false);
    EXPECT_THAT(arcade_parts("ar/select_course", "crestpark"),
                testing::Contains(std::pair<std::string, std::string>("length", "2900m")));
    // 2900 m / 1609.344 = 1.80198 miles, shown with three decimals.
    set_speed_unit(true);
    EXPECT_THAT(arcade_parts("ar/select_course", "crestpark"),
                testing::Contains(std::pair<std::string, std::string>("length", "1.802miles")));
    set_speed_unit(std::nullopt);
    EXPECT_THAT(arcade_parts("ar/select_course", "nowhere"),
                testing::Contains(std::pair<std::string, std::string>("length", "----")));
}

TEST_F(CareerArcade, AWinQueuesTheTrophyOnceAndIsSaved) {
    GameResult result;
    result.action = "single_race";
    result.code = "ANCT0001";
    result.course = "crestpark";
    result.finished = true;
    result.position = 1;
    // With the flag set the race is saved but no show is added. The same result with the flag
    // cleared then queues exactly one.
    result.prize_queued = true;
    on_arcade_result(result);
    EXPECT_TRUE(menu_state().shows.empty());
    EXPECT_TRUE(host_path_exists(session->save_path));
    result.prize_queued = false;
    on_arcade_result(result);
    ASSERT_EQ(menu_state().shows.size(), 1u);
    EXPECT_EQ(menu_state().shows[0].model, "race/a_normal_gold.prm");
}

TEST_F(CareerArcade, ARetryThatIsLeftTakesBackNoWinShown) {
    GameResult won;
    won.action = "single_race";
    won.code = "ANCT0001";
    won.finished = true;
    won.position = 1;
    const std::int32_t trophies = session->mode.state.trophies;
    // The race screen saves the win as it shows it, and its trophy page after it.
    save_race_run(won, "crestpark");
    // Reads the file anew at each call, so the checks compare what is on disk and not the
    // session's memory.
    const auto saved_trophies = [&] { return read_save(session->save_path)->trophies; };
    EXPECT_EQ(saved_trophies(), trophies + 1) << "saved ahead of the booking";
    GameResult worse = won;
    worse.position = 4;
    save_race_run(worse, "crestpark");
    EXPECT_EQ(saved_trophies(), trophies + 1) << "a worse retry keeps it";

    // The retry is left before its finish, and that is the result the menus get.
    GameResult left = won;
    left.course = "crestpark";
    left.finished = false;
    left.position = 0;
    on_arcade_result(left);
    EXPECT_EQ(session->mode.state.trophies, trophies + 1) << "booked";
    EXPECT_EQ(saved_trophies(), trophies + 1) << "saved by the booking";
    EXPECT_TRUE(menu_state().shows.empty()) << "its trophy page was shown after the run";
    EXPECT_TRUE(session->pending_runs().empty()) << "nothing left to book";
}

TEST_F(CareerArcade, AFailedSaveAfterAnArcadeRaceIsLogged) {
    // The fault lasts as long as this object, so it must still stand when on_arcade_result tries
    // to write. The log capture likewise has to begin before that call.
    const test::WriteFault fault(WriteStep::write);
    GameResult result;
    result.action = "single_race";
    result.code = "ANCT0001";
    result.finished = true;
    result.position = 3;
    const test::LogCapture log;
    on_arcade_result(result);
    EXPECT_THAT(log.warnings(), HasSubstr("vi vedu: save failed: "));
}

}  // namespace
}  // namespace trov::game::zv_menu
