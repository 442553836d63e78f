/*
 * Checks the host's lineup of CPU cars on its way from the editing grid to a client's screen.
 * fill_settings() turns lineup.grid into session settings and stores a car record on the host for
 * each CPU car. On a client, sync_view() rebuilds lineup.view from the settings and records that
 * arrived. The other tests cover the page itself: its number of rows, its scrolling and who may
 * change it.
 */
#include "net/screens/online/pages/cpu_lineup.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_record.h"
#include "net/session/session.h"
#include "screens/pickers/picker_art.h"
#include "tests/data/sample_car_database.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov {
namespace {

/// A host with a client, the sample disc's cars, and the host's lineup of the coupe.
class CpuLineupTest : public testing::Test {
protected:
    void SetUp() override {
        net::Session::set_advertise_lan(false);
        // The car list comes first, because the index of the coupe, the lookup and both grids
        // depend on it.
        choice.build(sources());
        // The fallback of -1 makes a missing coupe fail the next check, so it is never used as an
        // index.
        coupe = CarChoice::find(choice.cars, "arden_coupe_99", -1);
        ASSERT_GE(coupe, 0);
        const auto lookup = [this](const std::string& label) {
            return CarChoice::grid_car(choice.cars, db, label);
        };
        for (OpponentGrid* grid : {&lineup.grid, &lineup.view}) {
            grid->attach(choice.cars, art, picker, lookup);
            // Lets a lineup be empty, which the tests for no room and no sendable car rely on.
            grid->min_count = 0;
        }
        // Every place holds the coupe from the start, so a test picks its lineup just by setting
        // the count.
        for (int i = 0; i < OpponentGrid::kMaxCars; ++i) {
            lineup.grid.set_car(i, coupe, 0);
        }
        ASSERT_TRUE(host.host(0, "Hana", "", 0));
        ASSERT_TRUE(kai.join(test::loopback(host), "Kai", "", 0));
        net.settle();
    }

    CarChoice::Sources sources() const { return {db, &test::sample_vfs(), nullptr}; }

    // Has a side effect beyond the returned settings: the records of the CPU cars are set on the
    // host's session.
    net::Settings filled(int room) {
        LobbyRows::Context context{host, choice, sources()};
        context.room = room;
        net::Settings settings;
        lineup.fill_settings(context, settings);
        return settings;
    }

    test::TestNet net;
    net::Session& host = net.add();
    net::Session& kai = net.add();
    data::CarDatabase db = test::sample_car_database();
    CarChoice choice;
    PickerArt art;
    CarPicker picker;
    CpuLineup lineup;
    int coupe = -1;
};

TEST_F(CpuLineupTest, TheLineupIsCutToTheRoomAndEndsAtACarThatCannotBeSent) {
    lineup.grid.count = 8;
    lineup.grid.place = 2;
    net::Settings settings = filled(5);
    EXPECT_EQ(settings.cpu_cars.size(), 5u);
    EXPECT_EQ(settings.cpu_ahead, 2);
    // CPU cars have their records from 0x80 upward, so 0x80 + 4 is the fifth and last car that
    // fits the room.
    ASSERT_NE(host.car_info(0x80 + 4), nullptr);
    EXPECT_EQ(game::decode_online_car(*host.car_info(0x80 + 4))->label, "arden_coupe_99");

    // Cutting to the room leaves grid.count at 8, which is why a sixth car returns as soon as
    // there is a place for it.
    EXPECT_EQ(filled(6).cpu_cars.size(), 6u);  // a player left: the room grows back

    // A CPU car marked as a mod cannot be sent. The lineup ends at the first such car, here the
    // one in front, so nothing is left.
    choice.cars[static_cast<std::size_t>(coupe)].mod = true;
    lineup.grid.set_car(0, coupe, 0);
    EXPECT_TRUE(filled(6).cpu_cars.empty());
}

TEST_F(CpuLineupTest, AClientSeesTheHostsLineupFromTheSettingsAndRecords) {
    lineup.grid.count = 3;
    lineup.grid.place = 1;
    net::Settings settings = filled(10);
    // The settings carry the count and the place, and the records say which cars they are. The
    // client needs both before sync_view().
    host.set_settings(settings);
    net.settle();
    lineup.sync_view(kai);
    EXPECT_EQ(lineup.view.count, 3);
    EXPECT_EQ(lineup.view.place, 1);
    // The last of the three cars has been found again in the car list from the label in its
    // record.
    EXPECT_EQ(lineup.view.rows[2].index, coupe);
    EXPECT_EQ(lineup.view.shown(), 3);
}

TEST_F(CpuLineupTest, RowsAndScrollFollowTheRoom) {
    lineup.grid.limit = 0;
    EXPECT_EQ(CpuLineup::rows_of(lineup.grid), 0);
    lineup.grid.limit = 10;
    lineup.grid.count = 0;
    EXPECT_EQ(CpuLineup::rows_of(lineup.grid), 1);
    lineup.grid.count = 10;
    // Ten cars fill the limit, and the page then has four rows besides those of the cars.
    EXPECT_EQ(CpuLineup::rows_of(lineup.grid), 14);

    lineup.row = 13;  // its bottom lies at 66 + 37 * 11 = 473
    // With true the view moves to show the chosen row: 473 - 242 = 231. With false, as below, the
    // scroll is just held between 0 and that same end.
    lineup.clamp_scroll(lineup.grid, true);
    EXPECT_EQ(lineup.scroll, 473 - 242);
    lineup.scroll = 5000;
    lineup.clamp_scroll(lineup.grid, false);
    EXPECT_EQ(lineup.scroll, 473 - 242);
    lineup.scroll = -3;
    lineup.clamp_scroll(lineup.grid, false);
    EXPECT_EQ(lineup.scroll, 0);
}

TEST_F(CpuLineupTest, OnlyTheHostChangesTheLineup) {
    lineup.grid.count = 2;
    // The last argument tells whether the player hosts. Without it the step is refused and the
    // count stays.
    EXPECT_EQ(lineup.act(nullptr, 0, 1, false, false).kind, CpuLineup::Command::Kind::none);
    EXPECT_EQ(lineup.grid.count, 2);
    EXPECT_EQ(lineup.act(nullptr, 0, 1, false, true).kind,
              CpuLineup::Command::Kind::settings_changed);
    EXPECT_EQ(lineup.grid.count, 3);
}

}  // namespace
}  // namespace trov
