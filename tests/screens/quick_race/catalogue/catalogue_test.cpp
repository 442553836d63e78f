/*
 * Builds the quick race catalogue from sample discs and checks what it offers: events grouped in
 * categories, cars, courses and the codes of arcade races. One helper fills the catalogue in the
 * order its parts depend on, and both the fixture and the test of the second disc go through it.
 * Categories hold indexes into the event list and not events, so the helpers here resolve them
 * before names are compared.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "disc/disc.h"
#include "disc/disc_facts.h"
#include "game/data/zv_data.h"
#include "menu/flow/menu_set.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

using testing::Contains;

TEST(QuickRaceCatalogue, ArcadeCodesClampTheLevel) {
    // The level picks the second letter: 1 gives N. 5 is cut to the highest level, P, and -2 is
    // raised to the lowest, E. Class D also differs from the others at the end, with "AD" where
    // they have their own letter and "T".
    EXPECT_EQ(Catalogue::arcade_code("C", 1), "ANCT0001");
    EXPECT_EQ(Catalogue::arcade_code("D", 5), "APAD0001");
    EXPECT_EQ(Catalogue::arcade_code("S", -2), "AEST0001");
}

/// Fills `catalogue` from a disc's files, as the quick race screen does.
void build_catalogue(Catalogue& catalogue, const Vfs& vfs) {
    EXPECT_TRUE(catalogue.database.load(vfs));
    auto data = std::make_shared<game::ZvData>();
    EXPECT_TRUE(data->load(menu::flow::vfs_reader(vfs)));
    // The kind of disc and the game data are set before the events are built, as the groups
    // offered differ between the two kinds of disc.
    catalogue.vexlin = data->game_kind == 1;
    catalogue.data = data;
    catalogue.add_disc_cars(vfs);
    // There is one slot of facts for each car, at the same index, so this has to follow the call
    // that adds the cars. The slots start empty.
    catalogue.car_facts.assign(catalogue.cars.size(), std::nullopt);
    catalogue.build_events(vfs, "US");
}

/// The names of a category's events, or nothing when the catalogue has no such category.
std::vector<std::string> event_names(const Catalogue& catalogue, const std::string& category) {
    std::vector<std::string> names;
    // The search goes on after a match, so events of two categories with the same name would be
    // joined.
    for (const Category& each : catalogue.categories) {
        if (each.name != category) {
            continue;
        }
        for (const int index : each.events) {
            names.push_back(catalogue.events[static_cast<std::size_t>(index)].name);
        }
    }
    return names;
}

/// The catalogue of the sample disc.
class CatalogueTest : public testing::Test {
protected:
    // A new fixture is made for each test, so the catalogue is built again and changes in one test
    // do not reach another.
    CatalogueTest() { build_catalogue(catalogue, sample_vfs()); }

    std::vector<std::string> category_names() const {
        std::vector<std::string> names;
        for (const Category& category : catalogue.categories) {
            names.push_back(category.name);
        }
        return names;
    }

    const QuickEvent* event(const std::string& id) const {
        for (const QuickEvent& each : catalogue.events) {
            if (each.id == id) {
                // The pointer leads into catalogue.events and holds only while that list is left
                // alone. An unknown id gives null, which the tests assert against before they read
                // a field.
                return &each;
            }
        }
        return nullptr;
    }

    Catalogue catalogue;
};

TEST_F(CatalogueTest, TheSampleDiscOffersItsGroupsInOrder) {
    const std::vector<std::string> names = category_names();
    // Of the order, only the first group is fixed here; the others just have to be present.
    EXPECT_EQ(names.front(), "Beginner League");
    EXPECT_THAT(names, Contains("Licence Tests"));
    EXPECT_THAT(names, Contains("Machine Tests"));
    EXPECT_THAT(names, Contains("Arcade Single Race"));
    for (const Category& category : catalogue.categories) {
        // A category without events would be a heading with nothing to choose under it.
        EXPECT_FALSE(category.events.empty()) << category.name;
    }
    ASSERT_NE(event("arcade_S"), nullptr);
    EXPECT_EQ(event("arcade_S")->code, "ANST0001");
    EXPECT_EQ(event("arcade_S")->name, "Single Race - Class S");
    ASSERT_NE(event("MMAX"), nullptr);
    EXPECT_EQ(event("MMAX")->kind, QuickEvent::machine_test);
}

TEST_F(CatalogueTest, DiscCarsAreSortedByNameAndFoundByKey) {
    ASSERT_GT(catalogue.disc_car_count, 1);
    // The sort is by the name shown, not by the id, and covers the whole list because the helper
    // added only disc cars.
    EXPECT_TRUE(std::ranges::is_sorted(catalogue.cars, {}, &PickerCar::name));
    const int coupe = catalogue.find_car("arden_coupe_99");
    ASSERT_GE(coupe, 0);
    // The key with "_ai" leads to the index of the plain car.
    EXPECT_EQ(catalogue.car_or_base("arden_coupe_99_ai"), coupe);  // a variant's base car
    // Unknown keys are answered without failing: no base car is an empty string, and a course
    // without a known name is shown by its id.
    EXPECT_EQ(catalogue.base_car("nothing at all"), "");
    EXPECT_EQ(catalogue.course_name("crestpark"), "Crest Park");
    EXPECT_EQ(catalogue.course_name("nowhere"), "nowhere");
}

TEST_F(CatalogueTest, DirtRacesOfferDirtCourses) {
    const std::vector<std::string> dirt = catalogue.arcade_courses("D");
    // Without this check an empty list would pass the loop below untested.
    ASSERT_FALSE(dirt.empty());
    for (const std::string& course : dirt) {
        EXPECT_TRUE(catalogue.dirt_course(course)) << course;
    }
    for (const std::string& course : catalogue.arcade_courses("S")) {
        EXPECT_FALSE(catalogue.dirt_course(course)) << course;
    }
}

TEST_F(CatalogueTest, CustomRacesLeaveOutLicenceCourses) {
    const Vfs& vfs = sample_vfs();
    // The licence loop is on the disc, so only its "L_" id keeps it out.
    ASSERT_FALSE(course_file_path(vfs, "L_paddock1").empty());
    std::vector<std::string> ids;
    for (const LobbyCourse& course : catalogue.custom_courses(vfs)) {
        ids.push_back(course.id);
    }
    EXPECT_THAT(ids, Contains("paddock"));
    // The plain paddock is offered while its licence form is not, so the filter goes by the course
    // id and does not drop the place altogether.
    EXPECT_THAT(ids, testing::Not(Contains("L_paddock1")));
    EXPECT_EQ(catalogue.course_name("paddock"), "Paddock Loop");
}

TEST(QuickRaceCatalogue, TheVexlinDiscOffersItsLicencesSingleRacesAndPodRace) {
    // The disc owns the volume that vfs points to and so must be declared before it.
    const std::unique_ptr<Disc> disc = Disc::open(sample_disc_path("sample-vexlin.iso"));
    ASSERT_TRUE(disc);
    const Vfs vfs(&disc->volume());
    Catalogue catalogue;
    build_catalogue(catalogue, vfs);
    // Everything below holds for this kind of disc alone, so a wrong kind stops the test here.
    ASSERT_TRUE(catalogue.vexlin);
    // This disc's group is spelled "License Tests", unlike the "Licence Tests" of the other
    // sample. A wrong spelling gives an empty list, which the size check catches before front()
    // and back() are used.
    const std::vector<std::string> licences = event_names(catalogue, "License Tests");
    ASSERT_EQ(licences.size(), 10u);
    EXPECT_EQ(licences.front(), "License 1 - Crest Park");
    EXPECT_EQ(licences.back(), "License 10 - Harbour Lights");
    EXPECT_THAT(event_names(catalogue, "Single Race"),
                testing::ElementsAre("Single Race", "Single Race - Dirt"));
    EXPECT_THAT(event_names(catalogue, "Pod Race"), testing::ElementsAre("Pod Race"));
}

}  // namespace
}  // namespace trov::test
