/*
 * Checks which car rules a session races under and how its tire rule is summed up in words. A host
 * uses its own rules with the course picked in its lobby, while a client uses the settings the
 * host sent; in both cases the course is looked up in the database to decide whether dirt applies.
 */
#include "net/screens/online/rules/rules_in_force.h"

#include <gtest/gtest.h>

#include "data/database/car_database.h"
#include "tests/net/session/session_harness.h"

namespace trov {
namespace {

class RulesInForce : public testing::Test {
protected:
    void SetUp() override {
        net::Session::set_advertise_lan(false);
        database.courses = {{"harbour", "Harbour", 0}, {"dustbowl", "Dust bowl", 2}};
        // Both values differ from those sent in the test below, so rules taken from the wrong side
        // show up.
        host_rules.max_ps = 300;
        host_rules.tires = 0x0003;
    }

    game::CarRules rules(const net::Session& session, std::string_view host_course) const {
        return rules_of({session, host_rules, host_course, database});
    }

    data::CarDatabase database;
    game::CarRules host_rules;
    test::TestNet net;
};

TEST_F(RulesInForce, TheHostRacesItsOwnRulesAndAClientTheSentOnes) {
    net::Session& host = net.add();
    ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
    net::Settings settings;
    // The sent course is the dirt one, while the host is first asked about the harbour.
    settings.course = "dustbowl";
    settings.mods = false;
    settings.stock_only = true;
    settings.max_ps = 250;
    settings.car_class = 4;
    settings.category = 2;
    settings.drive = 5;
    settings.aspiration = 1;
    settings.tires = 0x0010;
    settings.stock_settings = true;
    host.set_settings(settings);
    net::Session& client = net.add();
    ASSERT_TRUE(client.join(test::loopback(host), "Kai", "car_b", 0));
    net.settle();

    game::CarRules expected = host_rules;
    EXPECT_EQ(rules(host, "harbour"), expected);
    expected.dirt = true;
    EXPECT_EQ(rules(host, "dustbowl"), expected);  // the lobby's course, not the sent one

    // The eighth value, dirt, is true although harbour is passed in: a client goes by the sent
    // course.
    const game::CarRules sent{false, true, 250, 4, 2, 5, 1, true, 0x0010, true};
    EXPECT_EQ(rules(client, "harbour"), sent);
    // An empty database doesn't know the sent course, and an unknown course counts as not dirt.
    EXPECT_FALSE(rules_of({client, host_rules, "", data::CarDatabase{}}).dirt);
}

TEST(TireRuleSummary, CountsTheAllowedTypesUnlessTheCourseIsDirt) {
    game::CarRules rules;
    EXPECT_EQ(tire_rule_summary(rules), "All types");
    // Bits 0, 2, 4, 6 and 8 are set, which makes five types.
    rules.tires = 0b1'0101'0101;
    EXPECT_EQ(tire_rule_summary(rules), "5 of 12 types");
    rules.tires = 0xF000;  // bits above the twelve types count for nothing
    EXPECT_EQ(tire_rule_summary(rules), "0 of 12 types");
    // Dirt takes over the summary whatever the mask holds.
    rules.dirt = true;
    EXPECT_EQ(tire_rule_summary(rules), "Dirt tires");
}

}  // namespace
}  // namespace trov
