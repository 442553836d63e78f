#include "screens/viewers/disc_models.h"

#include <gmock/gmock.h>

#include "data/car_database.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/format_error_of.h"

namespace trov::test {
namespace {

using testing::ElementsAre;

TEST(CarViewerList, LinesEndAtAnyBreakAndBlankOnesGo) {
    EXPECT_THAT(car_model_names(as_bytes(std::string_view("a_one\r\n\r\nb_two\n\0c_three", 24))),
                ElementsAre("a_one", "b_two", "c_three"));
    EXPECT_THAT(car_model_names({}), ElementsAre());
}

TEST(CarViewerList, ModelsThatTheDatabaseKnowsCarryTheCarsName) {
    data::CarDatabase database;
    ASSERT_TRUE(database.load(sample_vfs()));
    EXPECT_THAT(car_model_labels({"arden_coupe", "no_such_model"}, &database),
                ElementsAre("arden_coupe  Arden Coupe", "no_such_model"));
    EXPECT_THAT(car_model_labels({"arden_coupe"}, nullptr), ElementsAre("arden_coupe"));
}

TEST(CarViewerLoad, BuildsEveryLevelOfADiscCarAndNamesAMissingOne) {
    data::CarDatabase database;
    ASSERT_TRUE(database.load(sample_vfs()));
    const scene::Model car = load_viewer_car(sample_vfs(), &database, "arden_coupe");
    EXPECT_FALSE(car.meshes.empty());
    EXPECT_EQ(format_error_of([&] { load_viewer_car(sample_vfs(), &database, "nothing"); }),
              "missing cars/day/nothing");
}

TEST(CourseViewerLoad, TheLinesAreDrawnOnlyWhenAskedFor) {
    const scene::Model lined = load_viewer_course(sample_vfs(), 0, true);
    const scene::Model plain = load_viewer_course(sample_vfs(), 0, false);
    EXPECT_GT(lined.meshes.size(), plain.meshes.size());
    EXPECT_EQ(format_error_of([] { load_viewer_course(sample_vfs(), 1, true); }),
              "course not found: r_crestpark");
}

}  // namespace
}  // namespace trov::test
