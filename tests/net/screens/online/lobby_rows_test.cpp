/*
 * Checks the lobby's rows from the host's seat: what a row shows, and what happens when it is
 * stepped or pressed. rows.action() changes the shared CarChoice and returns a command telling the
 * screen what to do next, while rows.row() gives the label, the value and whether the row can be
 * adjusted. Both work from a Context, so a test changes the room, the rules or the ready flag
 * there and asks again.
 */
#include "net/screens/online/rows/lobby_rows.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_tires.h"
#include "net/session/session.h"
#include "tests/data/sample_car_database.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov {
namespace {

using Kind = LobbyRows::Command::Kind;

/// The rows of a host on the sample disc without a career.
class LobbyRowsTest : public testing::Test {
protected:
    void SetUp() override {
        net::Session::set_advertise_lan(false);
        // The list must be built before the car is looked up, since choice.car is an index into
        // it.
        choice.build({db, &test::sample_vfs(), nullptr});
        choice.car = CarChoice::find(choice.cars, "arden_coupe_99", 0);
        ASSERT_TRUE(host.host(0, "Hana", "", 0));
    }

    // Refers to the fixture's own choice, so what an action changes can be read from there. A room
    // of 5 leaves space for CPU cars.
    LobbyRows::Context context() {
        LobbyRows::Context view{host, choice, {db, &test::sample_vfs(), nullptr}};
        view.room = 5;
        return view;
    }

    test::TestNet net;
    net::Session& host = net.add();
    data::CarDatabase db = test::sample_car_database();
    CarChoice choice;
    LobbyRows rows;
};

// A record without a name shows its label, which a peer wrote: no invalid bytes or bidi marks.
TEST_F(LobbyRowsTest, ARecordsLabelIsShownAsAPeersText) {
    net::Session& client = net.add();
    ASSERT_TRUE(client.join(test::loopback(host), "Kai", "", 0));
    game::OnlineCar car;
    // The label matches no car in the database, so the text itself is shown. U+202E and the byte
    // FF, which UTF-8 never uses, are taken out of it.
    car.label = "no_such\xE2\x80\xAE_car\xFF";
    client.set_car_info(game::encode_online_car(car));
    net.settle();
    ASSERT_NE(host.car_info(1), nullptr);
    LobbyRows::Context view = context();
    EXPECT_EQ(LobbyRows::roster_car(view, *host.player(1)).car, "no_such_car");
}

TEST_F(LobbyRowsTest, ChangingCarsWrapsByOneOrTen) {
    LobbyRows::Context view = context();
    const int count = static_cast<int>(choice.cars.size());
    choice.car = 0;
    choice.paint = 2;
    EXPECT_EQ(rows.action(LobbyRows::change_car, -10, false, view).kind, Kind::new_car);
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again. With 4 cars, -10 % 4 is -2, and -2 + 4 gives index 2.
    EXPECT_EQ(choice.car, ((-10 % count) + count) % count);
    // A paint number belongs to one car's list, so it starts over with the new car.
    EXPECT_EQ(choice.paint, 0);
    EXPECT_EQ(rows.action(LobbyRows::change_car, 0, true, view).kind, Kind::open_car_picker);
    // A ready player's car is fixed: the step is ignored.
    view.ready = true;
    EXPECT_EQ(rows.action(LobbyRows::change_car, 1, false, view).kind, Kind::none);
}

TEST_F(LobbyRowsTest, TiresStepAmongTheAllowedAndTheCarsOwnCountsAsNone) {
    LobbyRows::Context view = context();
    const std::vector<int> allowed = choice.allowed_tires(view.sources, choice.car, 0x0FFF);
    ASSERT_GE(allowed.size(), 2u) << "the sample coupe needs a tyre to choose";
    const int own = game::online_car_tires(db, choice.lobby_car(view.sources));
    // One step for each allowed type goes once round the list and ends where it began.
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        rows.action(LobbyRows::my_tires, 1, false, view);
    }
    // Landing on the car's own type is stored as -1 and not as its number, so it counts as no
    // choice made.
    EXPECT_EQ(choice.tires, -1);  // round the list and back to the car's own
    EXPECT_EQ(game::online_car_tires(db, choice.lobby_car(view.sources)), own);

    // An empty mask leaves nothing to step to, so the row answers with an error text and not with
    // a silent no.
    view.rules.tires = 0;
    const LobbyRows::Command none = rows.action(LobbyRows::my_tires, 1, false, view);
    EXPECT_EQ(none.kind, Kind::error);
    EXPECT_EQ(none.text, "The host allows none of this car's tires");
}

TEST_F(LobbyRowsTest, RowsSayWhatTheHostAndThePlayerMayDo) {
    LobbyRows::Context view = context();
    const LobbyRow cpu = rows.row(LobbyRows::cpu_cars, view);
    EXPECT_EQ(cpu.label, "Manage CPU cars");
    EXPECT_EQ(cpu.value, "None");
    EXPECT_TRUE(cpu.adjustable);
    // Without room the row explains why and stops being adjustable.
    view.room = 0;
    EXPECT_EQ(rows.row(LobbyRows::cpu_cars, view).value, "None: the grid is full");
    EXPECT_FALSE(rows.row(LobbyRows::cpu_cars, view).adjustable);

    EXPECT_EQ(rows.row(LobbyRows::allowed_tires, view).value, "All types");
    // 0x1F has its five lowest bits set, one for each allowed type.
    view.rules.tires = 0x001F;
    EXPECT_EQ(rows.row(LobbyRows::allowed_tires, view).value, "5 of 12 types");
    EXPECT_EQ(rows.row(LobbyRows::car_rules, view).value, "Any car");

    // The sources carry a null career, so the setup page cannot open and the command carries the
    // reason.
    const LobbyRows::Command setup = rows.action(LobbyRows::car_setup, 0, true, view);
    EXPECT_EQ(setup.kind, Kind::error);
    EXPECT_EQ(setup.text, "Car settings need a VI Vedu career");

    rows.action(LobbyRows::transmission, 1, false, view);
    EXPECT_EQ(rows.row(LobbyRows::transmission, view).value, "Manual");
}

}  // namespace
}  // namespace trov
