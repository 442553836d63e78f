/*
 * Pins the short texts and small lookups that the event creator's pages share: ids, money, stage
 * names, ordinals and summaries of an event's rules and points, plus the base event that
 * CreatorData finds for a league. The functions are called directly, without an app or a disc, and
 * the one catalog needed is built by hand.
 */
#include <gtest/gtest.h>

#include "game/data/zv_data.h"
#include "screens/event_creator/entry/text_entry.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/event_creator/pages/car_entries.h"
#include "screens/event_creator/pages/desk.h"

namespace trov::event_creator {
namespace {

TEST(EventCreatorTexts, IdsFromTitles) {
    // Letters become lower case, and a run of anything but letters and digits becomes one
    // underscore, with none at either end. The two bytes of the é and the space after it are one
    // such run. A title with nothing usable gives "event", and the last case is cut to 32
    // characters: 26 letters and 6 digits.
    const std::pair<const char*, const char*> cases[] = {
        {"Starter Cup 2!", "starter_cup_2"},
        {"  Two   words  ", "two_words"},
        {" !? ", "event"},
        {"Caf\xc3\xa9 Run", "caf_run"},
        {"abcdefghijklmnopqrstuvwxyz0123456789", "abcdefghijklmnopqrstuvwxyz012345"},
    };
    for (const auto& [title, id] : cases) {
        EXPECT_EQ(id_from(title), id) << title;
    }
}

TEST(EventCreatorTexts, MoneyGroupsThousands) {
    EXPECT_EQ(money(0), "0 Cr.");
    EXPECT_EQ(money(950), "950 Cr.");
    EXPECT_EQ(money(1000), "1,000 Cr.");
    EXPECT_EQ(money(1234567), "1,234,567 Cr.");
}

TEST(EventCreatorTexts, ANumberEntryKeepsNineDigits) {
    // Ten digits remain without the letter and the dash, and the last one, 0, is dropped.
    std::string typed = "12a34-567890";
    TextEntry::digits_only(typed);
    EXPECT_EQ(typed, "123456789");
}

TEST(EventCreatorTexts, StageNamesAndOrdinals) {
    // The part before the first underscore is the kind of part and is not shown, but it decides
    // how a number reads: lsd_1 is "1-way" while nat_2 is "Stage 2".
    const std::pair<const char*, const char*> stages[] = {
        {"lsd_15", "1.5-way"},
        {"lsd_1", "1-way"},
        {"lsd_variable", "Full custom"},
        {"fly_light_cr_mo", "Light Cr-Mo"},
        {"bkt_racing", "Racing"},
        {"icl_racing_big", "Racing"},
        {"nat_2", "Stage 2"},
        {"sus_sports", "Sports"},
        {"plain", "Plain"},
    };
    for (const auto& [key, name] : stages) {
        EXPECT_EQ(stage_name(key), name) << key;
    }
    EXPECT_EQ(ordinal(1), "1st");
    // 12 and 111 end in 2 and 1 but take "th", unlike 21.
    EXPECT_EQ(ordinal(12), "12th");
    EXPECT_EQ(ordinal(21), "21st");
    EXPECT_EQ(ordinal(111), "111th");
    EXPECT_EQ(tune_categories().size(), 22u);
    EXPECT_EQ(tune_categories().front().name, "Brakes");
    EXPECT_EQ(tune_categories().back().name, "Stability control");
}

TEST(EventCreatorTexts, CarRulesInAFewWords) {
    data::ModEventDef event;
    EXPECT_EQ(rules_summary(event), "Any car");
    // Each rule that is set adds its words, joined by commas.
    event.cars = 2;
    event.drivetrain = 2;
    event.aspiration = 2;
    EXPECT_EQ(rules_summary(event), "tuned cars, FR, turbo");
    event = {};
    event.allowed = {"a"};
    EXPECT_EQ(rules_summary(event), "1 car");
    EXPECT_EQ(points_summary(event), "ZV3's (10, 6, 4, 3, 2, 1)");
    // Seven places are given; six are shown and the dots stand for the rest.
    event.points = {15, 12, 10, 8, 6, 4, 2};
    EXPECT_EQ(points_summary(event), "15, 12, 10, 8, 6, 4, ...");
}

}  // namespace
}  // namespace trov::event_creator

namespace trov::event_creator {
namespace {

TEST(EventCreatorData, TheBaseEventOfALeague) {
    CreatorData data;
    data.career = std::make_shared<game::ZvData>();
    auto& series = data.career->catalog.series;
    series.push_back({.category = "beginner", .page = "r/beginner/one", .events = {"GB01"}});
    series.push_back(
        {.category = "beginner", .page = "r/beginner/two", .events = {"GB05"}, .champ = "GBC"});
    series.push_back({.category = "pro", .page = "r/pro/one", .events = {}});
    EXPECT_EQ(data.base_for("r/beginner/beginner", false), "GB01");
    // Asking for a championship passes over the first series, which has no champ, and gives the
    // first event of the second one rather than its champ id.
    EXPECT_EQ(data.base_for("r/beginner/beginner", true), "GB05");
    // The series is found but has no events, so the answer is empty.
    EXPECT_EQ(data.base_for("r/pro/pro", false), "");
    EXPECT_EQ(data.base_for("", false), "");
    EXPECT_EQ(data.base_for("r", false), "");  // a hand-edited league shorter than its prefix
}

}  // namespace
}  // namespace trov::event_creator
