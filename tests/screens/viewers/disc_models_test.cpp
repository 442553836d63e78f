/*
 * Tests how the viewers list the disc's cars and load cars and courses as models. Names come from
 * a raw text list, get their labels from the car database and then serve as the key for loading;
 * mod cars join the same two lists under a "mod:" prefix. The database may be null when labelling
 * and loading, at the cost of the cars' names, the ride height and the mod cars.
 */
#include "screens/viewers/disc_models.h"

#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "sim/spec/body_lift.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/format_error_of.h"

namespace trov::test {
namespace {

using testing::ElementsAre;

TEST(CarViewerList, LinesEndAtAnyBreakAndBlankOnesGo) {
    // The length is given because the text holds a zero, at which a view made from the bare
    // literal would end. The 24 bytes take in the literal's own closing zero, which must not yield
    // an empty name either.
    EXPECT_THAT(car_model_names(as_bytes(std::string_view("a_one\r\n\r\nb_two\n\0c_three", 24))),
                ElementsAre("a_one", "b_two", "c_three"));
    EXPECT_THAT(car_model_names({}), ElementsAre());
}

TEST(CarViewerList, ModelsThatTheDatabaseKnowsCarryTheCarsName) {
    const data::CarDatabase database = sample_car_database();
    EXPECT_THAT(car_model_labels({"arden_coupe", "no_such_model"}, &database),
                ElementsAre("arden_coupe  Arden Coupe", "no_such_model"));
    EXPECT_THAT(car_model_labels({"arden_coupe"}, nullptr), ElementsAre("arden_coupe"));
}

TEST(CarViewerLoad, BuildsEveryLevelOfADiscCarAndNamesAMissingOne) {
    const data::CarDatabase database = sample_car_database();
    const scene::Model car = load_viewer_car(sample_vfs(), &database, "arden_coupe");
    EXPECT_FALSE(car.meshes.empty());
    EXPECT_EQ(format_error_of([&] { load_viewer_car(sample_vfs(), &database, "nothing"); }),
              "missing cars/day/nothing");
}

TEST(CarViewerLoad, TheBodyStandsAtItsRideHeightAboveTheWheels) {
    const data::CarDatabase database = sample_car_database();
    const data::Car* car = database.car_by_model("arden_coupe");
    ASSERT_NE(car, nullptr);
    const std::optional<sim::CarSpec> spec = sim::build_car_spec(database, car->label);
    ASSERT_TRUE(spec);
    const float lift = sim::body_lift(*spec);
    // With a lift near zero the comparisons below would pass even if no body were raised.
    ASSERT_GT(lift, 0.05f);

    // Without a database there is no specification to take a height from, so this model is the
    // unraised reference.
    const scene::Model plain = load_viewer_car(sample_vfs(), nullptr, "arden_coupe");
    const scene::Model raised = load_viewer_car(sample_vfs(), &database, "arden_coupe");
    ASSERT_EQ(plain.meshes.size(), raised.meshes.size());
    int bodies = 0;
    for (std::size_t i = 0; i < plain.meshes.size(); ++i) {
        const bool wheel = plain.meshes[i].name.starts_with("wheel_");
        bodies += wheel ? 0 : 1;
        // Element 13 is the vertical part of the mesh's translation. Wheels keep theirs, and every
        // other mesh moves up by the lift.
        EXPECT_FLOAT_EQ(raised.meshes[i].transform[13],
                        plain.meshes[i].transform[13] + (wheel ? 0 : lift))
            << plain.meshes[i].name;
    }
    EXPECT_GT(bodies, 0);
    EXPECT_FLOAT_EQ(raised.bounds_max[1], plain.bounds_max[1] + lift);
    // The wheels reach lowest and stay where they are, so the bottom holds while the top rises
    // with the body.
    EXPECT_FLOAT_EQ(raised.bounds_min[1], plain.bounds_min[1]);
}

TEST(CarViewerLoad, AModCarIsItsDonorsModelWithItsBodyModAndComesAfterTheDiscsCars) {
    data::CarDatabase database = sample_car_database();
    const data::Car* donor = database.car_by_model("arden_coupe");
    ASSERT_NE(donor, nullptr);
    data::ModCar mod;
    mod.label = donor->label;  // a mod car over a label that has records
    mod.stock_length_mm = 4300;
    mod.length_mm = 5300;
    mod.stock_wheelbase_mm = 2500;
    mod.wheelbase_mm = 3500;
    // Width and height stay at their stock sizes, so the change is in length alone: 5300 - 4300 =
    // 1000 mm, with the wheelbase growing by the same 1000.
    mod.stock_width_mm = mod.width_mm = 1700;
    mod.stock_height_mm = mod.height_mm = 1300;
    database.add_mod_car(mod);

    std::vector<std::string> models = {"arden_coupe"};
    std::vector<std::string> labels = car_model_labels(models, &database);
    // Both lists must grow together, since a row's model and label share one index.
    add_mod_car_rows(database, models, labels);
    EXPECT_THAT(models, ElementsAre("arden_coupe", "mod:" + donor->label));
    EXPECT_THAT(labels,
                ElementsAre("arden_coupe  Arden Coupe", "mod:" + donor->label + "  Arden Coupe"));

    scene::Model disc = load_viewer_car(sample_vfs(), &database, "arden_coupe");
    scene::Model stretched = load_viewer_car(sample_vfs(), &database, models[1]);
    disc.compute_bounds();
    stretched.compute_bounds();
    // Takes the largest extent of the three axes, so the measure does not depend on which way the
    // model lies.
    const auto length = [](const scene::Model& m) {
        float most = 0;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            most = std::max(most, m.bounds_max[axis] - m.bounds_min[axis]);
        }
        return most;
    };
    EXPECT_GT(length(stretched), length(disc) + 0.5f) << "the body is a metre longer";
    EXPECT_EQ(format_error_of([&] { load_viewer_car(sample_vfs(), &database, "mod:nobody"); }),
              "no car nobody");
    // A mod car exists only in the database, so without one its row fails just as an unknown label
    // does.
    EXPECT_EQ(format_error_of([&] { load_viewer_car(sample_vfs(), nullptr, models[1]); }),
              "no car " + donor->label);
}

TEST(CourseViewerLoad, TheLinesAreDrawnOnlyWhenAskedFor) {
    const scene::Model lined = load_viewer_course(sample_vfs(), 0, true);
    const scene::Model plain = load_viewer_course(sample_vfs(), 0, false);
    EXPECT_GT(lined.meshes.size(), plain.meshes.size());
    // Course 1 has a known name but no data on the sample disc, and the error gives that name.
    EXPECT_EQ(format_error_of([] { load_viewer_course(sample_vfs(), 1, true); }),
              "course not found: r_crestpark");
}

}  // namespace
}  // namespace trov::test
