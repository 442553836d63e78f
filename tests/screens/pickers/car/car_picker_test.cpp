/*
 * Tests the car picker from its text helpers and strip arithmetic up to whole visits with pad,
 * mouse and footer. A test opens the picker on a list of cars, then sends one input at a time;
 * each is followed by an update and a render, and the result says whether the user is still
 * choosing, has chosen or has cancelled. The picker has two levels, the groups (makers or classes)
 * and the cars of one group, and much of what is checked is which level an input leads to. One
 * picker serves a whole test, so what it remembers carries over from one open() to the next.
 */
#include <gmock/gmock.h>

#include "app/ui/ui.h"
#include "data/database/car_database.h"
#include "data/mod_files/mod_car_def.h"
#include "disc/vfs.h"
#include "mods/cars/mod_cars.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_strip.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_text.h"
#include "tests/app/app_fixture.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using Action = PointerInput::Action;
using testing::ElementsAre;

TEST(PickerText, TitleCaseStartsEveryWordAfterAnythingButALetterOrDigit) {
    const std::pair<const char*, const char*> cases[] = {
        {"MERCEDES-BENZ", "Mercedes-Benz"},
        {"TVR", "Tvr"},
        {"alfa romeo", "Alfa Romeo"},
        {"OTHER", "Other"},
        {"3SERIES", "3series"},
        {"", ""},
    };
    for (const auto& [text, cased] : cases) {
        EXPECT_EQ(title_case(text), cased) << text;
    }
    EXPECT_EQ(printable_ascii("Caf\xC3\xA9\t 1"), "Caf 1");
    EXPECT_EQ(shown_car_name("Garage: Wren"), "Wren");
}

TEST(CarStripTarget, AShortStripIsCentredAndALongOneFollowsTheCarToItsEnds) {
    // The result is the x of the strip's left edge: (640 - 546) / 2 = 47.
    EXPECT_FLOAT_EQ(CarStrip::target(10, 3), 47);  // 10 * 55 - 4 = 546 wide
    // 20 cars are 1096 wide: the current cell's centre stays at 320 until an end reaches 20 or
    // 620.
    EXPECT_FLOAT_EQ(CarStrip::target(20, 0), 20);
    // Cell 10 starts 550 into the strip and its centre is 25.5 further, half of a 51 wide cell, so
    // the strip begins at 320 - 575.5 = -255.5.
    EXPECT_FLOAT_EQ(CarStrip::target(20, 10), 320 - (10 * 55 + 25.5f));
    // Centring the last car would put the strip at -750.5, so it is held at -476, where its right
    // end touches 620.
    EXPECT_FLOAT_EQ(CarStrip::target(20, 19), 620 - 1096);
}

// The default id is the same for every car. Tests that use it tell cars apart by their index in
// the list.
PickerCar maker_car(std::string maker, std::string id = "x") {
    return {.id = std::move(id), .name = "Car", .maker = std::move(maker)};
}

class CarPickerTest : public AppTest {
protected:
    void SetUp() override {
        start({sample_disc_path()});
        ASSERT_TRUE(database.load(*app->vfs));
    }

    /// The disc's cars, as a host lists them.
    std::vector<PickerCar> disc_cars() const {
        std::vector<PickerCar> list;
        for (const data::Car& car : database.cars) {
            list.push_back({.id = car.label,
                            .name = car.label,
                            .model = database.model_of(car),
                            .maker = database.summarize(car).maker});
        }
        return list;
    }

    // The car is an index into the list and the paint an index into that car's paints. The filter
    // gets a car's index and says whether it may be shown.
    void open(const std::vector<PickerCar>& list, int car = 0, int paint = 0,
              CarPicker::Filter filter = {}) {
        picker.open(*app, art, database, list, car, paint, {}, std::move(filter));
        picker.render(*app, *app->ui);
    }

    // One round of the picker. Without a button it still updates, which is how pointer() gets its
    // action handled.
    int press(std::optional<PadButton> button = {}) {
        app->menu_input = test::pressing(button ? pad_bit(*button) : std::uint16_t{0});
        const int result = picker.update(*app);
        picker.render(*app, *app->ui);
        return result;
    }

    int pointer(Action action) {
        // Replaces the whole list of actions, so the round sees just this one.
        picker.pointer.actions = {action};
        return press();
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> names;
        for (const CarPicker::Group& group : picker.groups()) {
            names.push_back(group.label);
        }
        return names;
    }

    data::CarDatabase database;
    PickerArt art;
    CarPicker picker;
};

TEST_F(CarPickerTest, MakersAreGroupedByTheirKeyAndNamedAsFirstMet) {
    // The first two makers differ in case, hyphen and a trailing space but share a key, and the
    // first spelling is the one shown. The third has nothing printable and falls under "Other".
    // The last two cars share the maker TVR, yet one is listed under the garage and the other
    // under its class.
    const std::vector<PickerCar> list = {
        maker_car("Mercedes-Benz"),
        maker_car("MERCEDES BENZ "),
        maker_car("\x01  "),
        maker_car("TVR"),
        {.id = "g", .garage_index = 0, .maker = "TVR"},
        {.id = "a", .maker = "TVR", .arcade_label = "arm_x", .car_class = 2},
    };
    open(list);
    EXPECT_THAT(labels(), ElementsAre("GARAGE", "Mercedes-Benz", "Other", "Tvr"));
    EXPECT_THAT(picker.groups()[1].cars, ElementsAre(0, 1));
    EXPECT_EQ(picker.groups()[2].name, "OTHER");
    EXPECT_THAT(picker.groups()[3].cars, ElementsAre(3));  // the arcade car is only a class's

    // Circle goes up from the cars to the groups, where R1 changes from makers to classes. Cars
    // without a class are missing there, and the garage moves from first to last.
    press(PadButton::Circle);
    press(PadButton::R1);
    EXPECT_TRUE(picker.by_class());
    EXPECT_THAT(labels(), ElementsAre("Class B", "Garage"));
    EXPECT_EQ(picker.groups()[1].car_class, 0);
}

TEST_F(CarPickerTest, MakersOfARegionComeFirstAndThoseOfNoneLast) {
    // The list order is the reverse of what is expected, so the regions alone must put the makers
    // right: 0, then 1, then -1 for none.
    const std::vector<PickerCar> list = {maker_car("Brenner Works"), maker_car("Halvik"),
                                         maker_car("Arden")};
    open(list);
    EXPECT_THAT(labels(), ElementsAre("Arden", "Halvik", "Brenner Works"));
    EXPECT_EQ(picker.groups()[0].region, 0);
    EXPECT_EQ(picker.groups()[1].region, 1);
    EXPECT_EQ(picker.groups()[2].region, -1);
}

TEST_F(CarPickerTest, AGarageCarOpensItsGroupAndTriangleLeavesWhileCircleGoesUp) {
    std::vector<PickerCar> list = disc_cars();
    list.push_back({.id = list[0].id,
                    .name = "Garage: Mine",
                    .model = list[0].model,
                    .garage_index = 0,
                    .maker = list[0].maker,
                    .paint = 1});
    // The garage car was added last, so this is its index.
    const int garage = static_cast<int>(list.size()) - 1;
    open(list, garage, 5);
    EXPECT_TRUE(picker.in_cars());
    // The picker opened straight on the cars, so Triangle has no groups to return to and cancels.
    EXPECT_FALSE(picker.from_groups());
    EXPECT_EQ(picker.groups()[static_cast<std::size_t>(picker.group())].label, "GARAGE");
    EXPECT_EQ(picker.paint(), 0);  // the one paint of a garage car, its own
    EXPECT_EQ(picker.paints(*app, list.back()).size(), 1u);
    press(PadButton::Down);
    EXPECT_EQ(picker.paint(), 0);
    EXPECT_EQ(press(PadButton::Triangle), CarPicker::cancelled);

    open(list, garage);
    // Going up and in again with Cross sets from_groups(). From then on Triangle leads back to the
    // groups instead of cancelling, with the same car still current.
    EXPECT_EQ(press(PadButton::Circle), CarPicker::choosing);
    EXPECT_FALSE(picker.in_cars());
    EXPECT_EQ(press(PadButton::Cross), CarPicker::choosing);
    EXPECT_TRUE(picker.from_groups());
    EXPECT_EQ(picker.car(), garage);
    EXPECT_EQ(press(PadButton::Triangle), CarPicker::choosing);  // back to the groups
    EXPECT_FALSE(picker.in_cars());
}

TEST_F(CarPickerTest, APaintBeyondTheCarsListIsClampedAndChosenAsShown) {
    const std::vector<PickerCar> list = disc_cars();
    const auto count = static_cast<int>(picker.paints(*app, list[0]).size());
    // With a single paint, 99 and -3 would both end at 0 and the clamping at the top would go
    // untested.
    ASSERT_GT(count, 1);
    open(list, 0, 99);
    EXPECT_EQ(picker.paint(), count - 1);
    EXPECT_EQ(press(PadButton::Cross), CarPicker::chosen);
    EXPECT_EQ(picker.paint(), count - 1);
    open(list, 0, -3);
    EXPECT_EQ(picker.paint(), 0);
}

TEST_F(CarPickerTest, TheColourTableIsReadAgainForAnotherDisc) {
    const std::vector<PickerCar> list = disc_cars();
    const std::size_t own = picker.paints(*app, list[0]).size();
    ASSERT_GT(own, 1u);
    // Holds on to the first disc while the app has another, so that the very same one can be put
    // back.
    const std::shared_ptr<Vfs> disc = app->vfs;
    app->vfs = std::make_shared<Vfs>(nullptr);  // a disc without a colour table
    const std::vector<PaintInfo> none = picker.paints(*app, list[0]);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].rgb, 0x808080u);
    // Going back must restore the full list, so the grey fallback may not stick either.
    app->vfs = disc;
    EXPECT_EQ(picker.paints(*app, list[0]).size(), own);
}

TEST_F(CarPickerTest, AModCarsPaintsAreItsOwnAlsoInTheGarage) {
    const std::string text =
        "[car]\nlabel = corvan_dot\nname = Dot\nmaker = Corvan\ndonor = arden_coupe_99\n"
        "[paints]\nred = #FF0000\nblue = #0000FF\n";
    std::string error;
    const std::optional<data::ModCarDef> def = data::parse_mod_car(text, &error);
    ASSERT_TRUE(def) << error;
    ASSERT_TRUE(data::add_mod_car(database, *def, &error, nullptr)) << error;
    database.decode();
    const std::vector<PickerCar> disc = disc_cars();
    // Has the model of a disc car, but its paints are expected from the mod's own list.
    const PickerCar mod{.id = "corvan_dot", .model = disc[0].model, .mod = true};
    const std::vector<PickerCar> list = {mod};
    open(list);
    EXPECT_THAT(picker.paints(*app, mod), testing::SizeIs(testing::Ge(2u)));
    EXPECT_EQ(picker.paints(*app, mod)[0].rgb, 0x0000FFu);  // red in the low byte

    // A garage car keeps to its own paint, and one past the mod's list is grey rather than a
    // colour of the disc's table.
    PickerCar garage = mod;
    garage.garage_index = 0;
    garage.paint = 1;
    const std::vector<PaintInfo> own = picker.paints(*app, garage);
    ASSERT_EQ(own.size(), 1u);
    // Paint 1 is the mod's blue, #0000FF, which has its blue in the high byte here.
    EXPECT_EQ(own[0].rgb, 0xFF0000u);
    garage.paint = 7;
    const std::vector<PaintInfo> beyond = picker.paints(*app, garage);
    ASSERT_EQ(beyond.size(), 1u);
    EXPECT_EQ(beyond[0].rgb, 0x808080u);
}

TEST_F(CarPickerTest, UpOnTheFirstPaintFocusesTheBackButtonAndCrossThereGoesUp) {
    const std::vector<PickerCar> list = disc_cars();
    open(list, 0, 1);
    // From paint 1 the first Up only reaches paint 0. The next one leaves the paints for the back
    // button, and further presses stay there.
    press(PadButton::Up);
    EXPECT_EQ(picker.paint(), 0);
    EXPECT_FALSE(picker.back_focus());
    press(PadButton::Up);
    EXPECT_TRUE(picker.back_focus());
    press(PadButton::Up);
    EXPECT_TRUE(picker.back_focus());
    // The same button would choose the car if the focus were still on the paints.
    EXPECT_EQ(press(PadButton::Cross), CarPicker::choosing);
    EXPECT_FALSE(picker.in_cars());
}

TEST_F(CarPickerTest, StepsInTheGroupGridAndTheStripAreClamped) {
    std::vector<PickerCar> list;
    for (int i = 0; i < 17; ++i) {
        list.push_back(maker_car("Maker" + std::string(1, static_cast<char>('a' + i))));
    }
    // With index 0 and these, 17 to 30, the group Makera holds fifteen cars.
    for (int i = 0; i < 14; ++i) {
        list.push_back(maker_car("Makera"));
    }
    open(list, 0);
    EXPECT_TRUE(picker.in_cars());
    EXPECT_EQ(picker.pos(), 0);
    // R1 and L1 step by ten: 0, 10, then 20 held at 14. Back from there, 14 - 10 - 1 = 3.
    press(PadButton::R1);
    press(PadButton::R1);
    EXPECT_EQ(picker.pos(), 14);  // the last of fifteen
    press(PadButton::L1);
    press(PadButton::Left);
    EXPECT_EQ(picker.pos(), 3);
    // Position 3 in the group is the third of the later cars, as position 0 is car 0 and position
    // 1 is car 17.
    EXPECT_EQ(picker.car(), 17 + 2);
    EXPECT_EQ(picker.paint(), 0);

    press(PadButton::Circle);
    ASSERT_FALSE(picker.in_cars());
    // The grid has four columns, so Down goes from group 0 to 4.
    press(PadButton::Down);
    EXPECT_EQ(picker.group(), 4);
    // 8, 12 and 16, and the fourth press has no row left to go to.
    for (int i = 0; i < 4; ++i) {
        press(PadButton::Down);
    }
    EXPECT_EQ(picker.group(), 16);
    press(PadButton::Down);
    EXPECT_EQ(picker.group(), 16);
    press(PadButton::Left);
    EXPECT_EQ(picker.group(), 15);
}

TEST_F(CarPickerTest, AHiddenCurrentCarTriesTheOtherGroupingThenOpensOnTheGroups) {
    // The three cars cover the cases: listed under a maker only, under a class only, and under
    // both.
    const std::vector<PickerCar> list = {
        maker_car("Arden", "a"),
        {.id = "b", .maker = "Arden", .arcade_label = "arm_b", .car_class = 1},
        {.id = "c", .maker = "Halvik", .car_class = 3},
    };
    open(list, 1, 0, [](int car) { return car != 0; });
    EXPECT_TRUE(picker.by_class());  // the arcade car is listed among the classes only
    EXPECT_TRUE(picker.in_cars());

    // The filter hides the current car in both groupings, so there is no group to open and the
    // picker starts on the groups. It keeps the classes from the visit before.
    open(list, 0, 0, [](int car) { return car != 0; });
    EXPECT_FALSE(picker.in_cars());
    EXPECT_TRUE(picker.by_class());  // the grouping it had
    EXPECT_EQ(press(PadButton::Square), CarPicker::choosing);
    EXPECT_FALSE(picker.filter_on());
    press(PadButton::L1);
    EXPECT_FALSE(picker.by_class());
    // With the filter off, car 0 is visible again and brings its maker Arden back. The arcade car
    // alone would not, as it is not listed under makers.
    EXPECT_THAT(labels(), ElementsAre("Arden", "Halvik"));
}

TEST_F(CarPickerTest, AnEmptyListOnlyBacksOut) {
    const std::vector<PickerCar> none;
    // Both the car and the paint point at nothing. No input may choose, and only leaving has a
    // result.
    open(none, 4, 2);
    EXPECT_EQ(press(PadButton::Cross), CarPicker::choosing);
    EXPECT_EQ(press(PadButton::Right), CarPicker::choosing);
    picker.pointer.actions = {{.kind = Action::Kind::scroll, .amount = 3}};
    EXPECT_EQ(press(), CarPicker::choosing);
    EXPECT_EQ(press(PadButton::Triangle), CarPicker::cancelled);
}

TEST_F(CarPickerTest, TenCarsAreCentredAndATapOnTheCurrentOneChoosesIt) {
    const std::vector<PickerCar> list(10, maker_car("Arden"));
    open(list, 0);
    // w = 10 * 55 - 4 = 546, so the first cell starts at 320 - 273 = 47.
    EXPECT_EQ(pointer({.kind = Action::Kind::tap, .x = 46, .y = 280}), CarPicker::choosing);
    EXPECT_EQ(pointer({.kind = Action::Kind::tap, .x = 47 + 55 + 1, .y = 280}),
              CarPicker::choosing);
    // A tap on another car only makes it the current one, and a second tap on the same spot
    // chooses it.
    EXPECT_EQ(picker.pos(), 1);
    EXPECT_EQ(pointer({.kind = Action::Kind::tap, .x = 47 + 55 + 1, .y = 280}), CarPicker::chosen);
}

TEST_F(CarPickerTest, WheelRemaindersAddUpAndDragsCountOnlyOnTheStrip) {
    const std::vector<PickerCar> list(10, maker_car("Arden"));
    open(list, 5);
    // Each turn is less than a whole step: 0.4 and 0.8 move nothing, and 1.2 moves one car. A
    // negative amount goes forward.
    pointer({.kind = Action::Kind::scroll, .x = 300, .y = 280, .amount = -0.4f});
    pointer({.kind = Action::Kind::scroll, .x = 300, .y = 280, .amount = -0.4f});
    EXPECT_EQ(picker.pos(), 5);
    pointer({.kind = Action::Kind::scroll, .x = 300, .y = 280, .amount = -0.4f});
    EXPECT_EQ(picker.pos(), 6);

    // At y 200 the drag begins above the strip and is ignored, although it is long enough for
    // three cells.
    pointer({.kind = Action::Kind::drag, .x = 100, .y = 200, .start_x = 300, .start_y = 200});
    EXPECT_EQ(picker.pos(), 6);
    // 110 to the left is two cells of 55, so 6 becomes 8.
    pointer({.kind = Action::Kind::drag, .x = 190, .y = 280, .start_x = 300, .start_y = 280});
    EXPECT_EQ(picker.pos(), 8);
    // 110 to the right of the start is two cells back from 6, the car at the beginning of the
    // drag. Counting from 8 would give 6.
    pointer({.kind = Action::Kind::drag_end, .x = 410, .y = 280, .start_x = 300, .start_y = 280});
    EXPECT_EQ(picker.pos(), 4);  // counted from where the drag began
    EXPECT_EQ(pointer({.kind = Action::Kind::back}), CarPicker::cancelled);
}

TEST_F(CarPickerTest, FooterButtonsAndTabsAct) {
    const std::vector<PickerCar> list = {maker_car("Arden"), {.id = "c", .car_class = 3}};
    open(list, 0);
    press(PadButton::Circle);
    ASSERT_FALSE(picker.in_cars());
    // The tabs start at x 12, y 24: "Makers", then "Classes".
    const float classes_x = 12 + std::ceil(Ui::text_width("Makers")) + 16 + 4 + 2;
    EXPECT_EQ(pointer({.kind = Action::Kind::tap, .x = classes_x, .y = 30}), CarPicker::choosing);
    EXPECT_TRUE(picker.by_class());
    // The footer follows the same levels as the pad: confirm enters the group, the first back
    // returns to the groups and the second cancels. An unknown action changes nothing.
    EXPECT_EQ(picker.footer_action(*app, CarPicker::confirm), CarPicker::choosing);
    EXPECT_TRUE(picker.in_cars());
    EXPECT_EQ(picker.footer_action(*app, CarPicker::back), CarPicker::choosing);
    EXPECT_FALSE(picker.in_cars());
    EXPECT_EQ(picker.footer_action(*app, CarPicker::back), CarPicker::cancelled);
    EXPECT_EQ(picker.footer_action(*app, 99), CarPicker::choosing);
}

}  // namespace
}  // namespace trov::test
