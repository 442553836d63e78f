#include <gmock/gmock.h>

#include <algorithm>

#include "disc/disc_facts.h"
#include "game/data/zv_data.h"
#include "menu/flow/menu_set.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::test {
namespace {

using testing::Contains;

TEST(QuickRaceCatalogue, ArcadeCodesClampTheLevel) {
    EXPECT_EQ(Catalogue::arcade_code("C", 1), "ANCT0001");
    EXPECT_EQ(Catalogue::arcade_code("D", 5), "APAD0001");
    EXPECT_EQ(Catalogue::arcade_code("S", -2), "AEST0001");
}

/// The catalogue of the sample disc.
class CatalogueTest : public testing::Test {
protected:
    CatalogueTest() {
        const Vfs& vfs = sample_vfs();
        EXPECT_TRUE(catalogue.database.load(vfs));
        auto data = std::make_shared<game::ZvData>();
        EXPECT_TRUE(data->load(menu::flow::vfs_reader(vfs)));
        catalogue.data = data;
        catalogue.add_disc_cars(vfs);
        catalogue.car_facts.assign(catalogue.cars.size(), std::nullopt);
        catalogue.build_events(vfs, "US");
    }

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
                return &each;
            }
        }
        return nullptr;
    }

    Catalogue catalogue;
};

TEST_F(CatalogueTest, TheSampleDiscOffersItsGroupsInOrder) {
    const std::vector<std::string> names = category_names();
    EXPECT_EQ(names.front(), "Beginner League");
    EXPECT_THAT(names, Contains("Licence Tests"));
    EXPECT_THAT(names, Contains("Machine Tests"));
    EXPECT_THAT(names, Contains("Arcade Single Race"));
    for (const Category& category : catalogue.categories) {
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
    EXPECT_TRUE(std::ranges::is_sorted(catalogue.cars, {}, &PickerCar::name));
    const int coupe = catalogue.find_car("arden_coupe_99");
    ASSERT_GE(coupe, 0);
    EXPECT_EQ(catalogue.car_or_base("arden_coupe_99_ai"), coupe);  // a variant's base car
    EXPECT_EQ(catalogue.base_car("nothing at all"), "");
    EXPECT_EQ(catalogue.course_name("crestpark"), "Crest Park");
    EXPECT_EQ(catalogue.course_name("nowhere"), "nowhere");
}

TEST_F(CatalogueTest, DirtRacesOfferDirtCourses) {
    const std::vector<std::string> dirt = catalogue.arcade_courses("D");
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
    EXPECT_THAT(ids, testing::Not(Contains("L_paddock1")));
    EXPECT_EQ(catalogue.course_name("paddock"), "Paddock Loop");
}

}  // namespace
}  // namespace trov::test
