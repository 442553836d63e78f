/*
 * Runs the lobby view of a host and of a client over a loopback session, with no application
 * around them. Settings travel from the host's session to the client's, and each view then
 * compares them with its own machine's course list. The tests read the resulting problem text or
 * press the view's start rows, so a change of course must settle through the network before a view
 * is asked.
 */
#include "net/screens/battle/lobby_view.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "net/screens/battle/app_link.h"
#include "net/screens/battle/disc_physics.h"
#include "net/screens/lobby/parts/race_choice.h"
#include "net/screens/online/pages/rule_pages.h"
#include "net/screens/online/rules/grid_sizes.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/picker_art.h"
#include "tests/net/session/session_harness.h"

namespace trov {
namespace {

constexpr const char* kMissing = "The host's course harbour_mod is not on this disc";

/// A host and a client on loopback, and the view each machine's lobby shows, without an
/// application: a disc of one course and no cars.
class LobbyViewTest : public testing::Test {
protected:
    /// What one machine's view reads.
    struct Machine {
        explicit Machine(net::Session& session) : session(session) {
            race.courses = {{"crestpark", "Crest Park"}};
        }

        net::Session& session;
        AppLink app;
        lobby::RaceChoice race;
        data::CarDatabase db;
        DiscPhysics disc;
        CarChoice choice;
        LobbyRows rows;
        RulePages rules;
        GridSizes grid_sizes;
        PickerArt art;
        CarTurntable turntable;
        CarPicker picker;
        // Declared last because members are constructed in order: everything handed to the view
        // exists before it, and outlives it on destruction.
        LobbyView view{{app, session, race, db, disc, choice, rows, rules, grid_sizes, art,
                        turntable, picker}};
    };

    void SetUp() override {
        net::Session::set_advertise_lan(false);
        std::string error;
        ASSERT_TRUE(host_session.host(0, "A", "car_a", 0, &error)) << error;
    }

    /// The client has joined and heard that the host races `course`.
    void host_races(const std::string& course) {
        // Joins on the first call only, so one test can change the course several times within the
        // same session.
        if (client_session.self_id() < 0) {
            std::string error;
            ASSERT_TRUE(client_session.join(test::loopback(host_session), "B", "car_b", 0, &error))
                << error;
            net.settle();
        }
        // Starts from the current settings so that only the course differs.
        net::Settings settings = host_session.settings();
        settings.course = course;
        host_session.set_settings(settings);
        net.settle();
        // A fatal assertion in a helper ends the helper, not the test that called it, so the
        // checks after the call still run.
        ASSERT_GE(client_session.self_id(), 1);
        ASSERT_EQ(client_session.settings().course, course);
    }

    // Matches only the start of the text, because the view can report other problems, such as cars
    // missing from this disc. Tests for "no course problem" therefore do not expect an empty
    // string.
    static bool course_problem(LobbyView& view) {
        return view.remote_problem().starts_with("The host's course ");
    }

    // Comes before the sessions and machines, which refer to what it holds.
    test::TestNet net;
    net::Session& host_session = net.add();
    net::Session& client_session = net.add();
    Machine host{host_session};
    Machine client{client_session};
};

TEST_F(LobbyViewTest, AClientWithoutTheHostsCourseCannotReadyUp) {
    host_races("harbour_mod");
    EXPECT_EQ(client.view.remote_problem(), kMissing);
    // The host itself races the course it chose, whatever its own list holds.
    EXPECT_FALSE(course_problem(host.view));
}

TEST_F(LobbyViewTest, AClientWithTheCourseGoesOnToTheOthersCars) {
    host_races("crestpark");
    EXPECT_FALSE(course_problem(client.view));
    host_races("harbour_mod");
    EXPECT_TRUE(course_problem(client.view));
    // A course listed with a leading "_" is the same course.
    client.race.courses = {{"_harbour_mod", "Harbour"}};
    EXPECT_FALSE(course_problem(client.view));
}

TEST_F(LobbyViewTest, TheAssistRowsToggleTheirOwnAssist) {
    const char* const stability = "Stability control (ASM)";
    const char* const traction = "Traction control (TCS)";
    // Looks the row up afresh on each call, so the value read is the one after the latest action.
    // A missing label fails the test and returns id -1 instead of stopping.
    const auto start_row = [this](std::string_view label) {
        for (const LobbyRow& row : client.view.start_rows()) {
            if (row.label == label) {
                return row;
            }
        }
        ADD_FAILURE() << label;
        return LobbyRow{.id = -1, .value = "(none)"};
    };
    client.view.start_row_action(start_row(stability).id, 1);
    EXPECT_FALSE(client.rows.asm_on);
    EXPECT_TRUE(client.rows.tcs_on);
    EXPECT_EQ(start_row(stability).value, "Off");
    EXPECT_EQ(start_row(traction).value, "On");
    // The second argument is 0 here and 1 above, and both switch the assist off.
    client.view.start_row_action(start_row(traction).id, 0);
    EXPECT_FALSE(client.rows.tcs_on);
    EXPECT_EQ(start_row(stability).value, "Off");
    EXPECT_EQ(start_row(traction).value, "Off");
}

}  // namespace
}  // namespace trov
