/*
 * Drives the event creator inside a running app with pad presses and mouse clicks, and judges it
 * by what it leaves behind: the height of the screen stack, the voices sounding in the mixer and
 * the event file under the mods folder. A test starts the app with or without the sample disc,
 * pushes an EventCreatorScreen and runs a frame before it sends input. Rows are reached by counted
 * presses, so a row added to or moved within a page changes where the later presses land.
 */
#include <gmock/gmock.h>

#include "audio/audio_engine.h"

#include "core/files/host_files.h"
#include "data/database/car_database.h"
#include "data/mod_files/mod_event_def.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "menu/flow/menu_set.h"
#include "screens/event_creator/event_creator_screen.h"
#include "tests/app/app_fixture.h"
#include "tests/app/screen_click.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

class EventCreatorScreenTest : public AppTest {
protected:
    std::string events_dir() const { return app->mods_dir() + "/my_events/events"; }
};

TEST_F(EventCreatorScreenTest, EveryWayBackFromTheErrorFrameSoundsLikeBack) {
    // A mod's junk database: the disc opens, with its menu sounds, but no event can be made.
    data.write("mods/junk/files/database/paramdb_us.db", Bytes(600, 0xA5));
    // The junk file is written first, so it is already in the mods folder when the app starts with
    // the disc.
    start({sample_disc_path()});
    ASSERT_TRUE(app->audio);
    const std::size_t depth = stack().size();
    const auto open = [&] {
        auto screen = std::make_unique<EventCreatorScreen>();
        // The raw pointer is taken before the move and is good only while the screen is on the
        // stack, so every way back opens a creator of its own.
        EventCreatorScreen* creator = screen.get();
        app->push(std::move(screen));
        frame();
        // Silences whatever opening the screen started, so a voice heard later comes from the way
        // back under test.
        app->audio->mixer.stop_all();
        return creator;
    };
    const auto click = [&](EventCreatorScreen* creator, float x, float y, std::uint8_t button) {
        test::click(*app, *creator, x, y, button);
        frame();
    };
    const auto went_back = [&](const char* how) {
        EXPECT_EQ(stack().size(), depth) << how;
        EXPECT_GT(app->audio->mixer.active_voices(), 0) << how;
    };

    open();
    // Without this check the comparison with depth in went_back() would also pass if the screen
    // had never been pushed.
    ASSERT_EQ(stack().size(), depth + 1);
    press(PadButton::Triangle);
    went_back("Triangle");

    EventCreatorScreen* creator = open();
    click(creator, 320, 180, SDL_BUTTON_RIGHT);
    went_back("a secondary click");

    creator = open();
    std::optional<std::pair<float, float>> footer;
    // Searches the lower part of the screen in steps of two pixels, row by row, and stops at the
    // first clickable point. The added 1 moves the click off the edge of the area that was found.
    for (float y = 300; y < 360 && !footer; y += 2) {
        for (float x = 0; x < 640 && !footer; x += 2) {
            if (creator->clickable(x, y)) {
                footer = {x + 1, y + 1};
            }
        }
    }
    ASSERT_TRUE(footer) << "the footer's back action";
    click(creator, footer->first, footer->second, SDL_BUTTON_LEFT);
    went_back("the footer's back");
}

TEST_F(EventCreatorScreenTest, NewEventIsWrittenAtOnceAndDeletedOnTheSecondPress) {
    start({sample_disc_path()});
    app->push(std::make_unique<EventCreatorScreen>());
    frame();
    press(PadButton::Cross);  // "New event"
    frame();
    // The file is there before anything was edited. Stopping here if it is missing matters, as the
    // last check would also pass for a file that never existed.
    ASSERT_TRUE(host_path_exists(events_dir() + "/my_event_1.ini"));
    for (int i = 0; i < 2; ++i) {
        press(PadButton::Up);  // from "Title" up to "< Back", then to "Delete"
    }
    press(PadButton::Cross);
    EXPECT_TRUE(host_path_exists(events_dir() + "/my_event_1.ini"));  // only armed
    press(PadButton::Cross);
    EXPECT_FALSE(host_path_exists(events_dir() + "/my_event_1.ini"));
}

TEST_F(EventCreatorScreenTest, TheRacePageStepsLapsAndTheFieldAndTriangleKeepsThem) {
    start({sample_disc_path()});
    app->push(std::make_unique<EventCreatorScreen>());
    frame();
    press(PadButton::Cross);  // "New event": six opponents from its league's first race
    for (int i = 0; i < 10; ++i) {
        press(PadButton::Down);  // down to "Race 1"
    }
    press(PadButton::Cross);
    press(PadButton::Down);  // "Laps", 3
    // 3 - 1 = 2 laps, then 2 - 10 = -8, and -8 + 99 = 91: the value runs round a cycle of 99.
    press(PadButton::Left);
    press(PadButton::L1);  // 2 less ten wraps round to 91
    for (int i = 0; i < 3; ++i) {
        press(PadButton::Down);  // "Racing you": five of the six by default
    }
    // Raises the field from five to six, which is all the opponents the event has.
    press(PadButton::Right);
    press(PadButton::Triangle);
    frame();
    // Reads the file rather than the screen, as the point is that leaving with Triangle keeps the
    // changes.
    const auto text = read_host_text(events_dir() + "/my_event_1.ini");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("laps = 91"), std::string::npos) << *text;
    EXPECT_NE(text->find("cars = 6"), std::string::npos) << *text;
}

TEST_F(EventCreatorScreenTest, ANewEventsOpponentsWearColoursTheirCarsComeIn) {
    start({sample_disc_path()});
    app->push(std::make_unique<EventCreatorScreen>());
    frame();
    press(PadButton::Cross);  // "New event": the opponents of its league's first race
    frame();
    const auto text = read_host_text(events_dir() + "/my_event_1.ini");
    ASSERT_TRUE(text);
    const std::optional<data::ModEventDef> event = data::parse_mod_event(*text, "my_event_1");
    ASSERT_TRUE(event);
    // An empty list would let the loop below pass without checking a single car.
    ASSERT_FALSE(event->opponents.empty());
    data::CarDatabase db;
    ASSERT_TRUE(db.load(*app->vfs));
    game::ZvData career;
    ASSERT_TRUE(career.load(menu::flow::vfs_reader(*app->vfs)));
    for (const data::ModEventCar& opponent : event->opponents) {
        SCOPED_TRACE(opponent.car);
        const data::CarVariant* variant = db.variant(opponent.car);
        ASSERT_NE(variant, nullptr);
        std::vector<std::uint32_t> colours;
        for (int n = 0; n < career.color_count(variant->car); ++n) {
            // The event stores a colour's id and not its place in the car's list, so the ids are
            // gathered for the comparison.
            colours.push_back(static_cast<std::uint32_t>(career.color_id(variant->car, n)));
        }
        EXPECT_THAT(colours, testing::Contains(opponent.paint));
    }
}

TEST_F(EventCreatorScreenTest, WithoutADiscOnlyBackWorks) {
    start();
    const std::size_t below = app->screens.size();
    app->push(std::make_unique<EventCreatorScreen>());
    frame();
    // With a disc, Cross here would create an event. Without one not even the events folder may
    // appear, and the screen has to stay open.
    press(PadButton::Cross);
    press(PadButton::Right);
    frame();
    EXPECT_FALSE(host_path_exists(events_dir()));
    EXPECT_EQ(app->screens.size(), below + 1);
    press(PadButton::Triangle);
    frame();
    EXPECT_EQ(app->screens.size(), below);
}

}  // namespace
}  // namespace trov::test
