// The titles that the sample disc's career menus give its events, against what those events run.

#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "game/titles/event_titles.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::game {
namespace {

using testing::HasSubstr;

// Falls back on the label itself when no course has it, so that a failed check still shows which
// course was meant.
std::string course_name(const data::CarDatabase& database, const std::string& label) {
    for (const data::Course& course : database.courses) {
        if (course.label == label) {
            return course.name;
        }
    }
    return label;
}

TEST(SampleTitles, EveryTitledLicenceTestNamesTheCourseItRuns) {
    const data::CarDatabase database = test::sample_car_database();
    const MenuTitles titles = game_menu_titles(test::sample_vfs(), "US");
    int titled = 0;
    for (const data::Event& event : database.events) {
        const auto title = titles.find(event.label);
        // Events that aren't licence tests, and tests the menus give no title, are passed over and
        // not counted as failures.
        if (event.race_mode != "RACE_MODE_LICENSE" || title == titles.end()) {
            continue;
        }
        ++titled;
        EXPECT_THAT(title->second, HasSubstr(course_name(database, event.course))) << event.label;
    }
    // Without this check the test would pass even if no title had been matched at all.
    EXPECT_GE(titled, 2);
}

}  // namespace
}  // namespace trov::game
