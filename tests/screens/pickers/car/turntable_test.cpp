/*
 * Checks the turning car display of the car picker from its parts upward: the motion that advances
 * by elapsed frames, the camera that frames a car's bounds from that motion, the painted model of
 * a mod car, and the draw call itself. The motion and framing tests work on plain numbers, the
 * model test opens the sample disc with a mod laid over it, and the draw test runs inside the app
 * fixture.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "model/car/mesh_names.h"
#include "mods/loading/file_loaders.h"
#include "sample/mods/body_shop_mod.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/car/turntable_model.h"
#include "screens/pickers/car/turntable_motion.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"
#include "tests/app/app_fixture.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov::test {
namespace {

TEST(TurntableMotion, FadesInFromFrameFiveToFortyFiveAndTakesAtMostThirtySteps) {
    TurntableMotion motion;
    motion.step(5, -10, 0.5f);
    EXPECT_EQ(motion.fade(), 0);
    // The first argument counts the frames since the last step and is no absolute frame number: 5
    // and then 20 reach frame 25, so the fade is (25 - 5) / 40 = 0.5.
    motion.step(20, -10, 0.5f);
    EXPECT_FLOAT_EQ(motion.fade(), 0.5f);
    const float yaw = motion.yaw;
    // The copy also stands at frame 25, so the late step of 120 and the plain step of 30 must both
    // end at frame 55. Without the limit the late car would have turned further.
    TurntableMotion late = motion;
    late.step(120, -10, 0.5f);  // a frame two seconds late
    motion.step(30, -10, 0.5f);
    EXPECT_FLOAT_EQ(late.yaw, motion.yaw);
    EXPECT_LT(motion.yaw, yaw);  // the push turns it the other way
    EXPECT_FLOAT_EQ(late.fade(), 1);
}

TEST(TurntableMotion, TheZoomSpringsTowardTheFramedDistance) {
    TurntableMotion motion;
    for (int i = 0; i < 20; ++i) {
        motion.step(30, -10, 0.5f);
    }
    // Twenty steps of 30 frames give the spring 600 frames to settle before it is measured.
    EXPECT_NEAR(motion.zoom, 1, 0.02);
}

TEST(TurntableFraming, TheDefaultCameraLooksDownTenDegreesFromTheStartYaw) {
    const TurntableMotion motion;
    const Vec3 low{-1, 0, -2};
    const Vec3 high{1, 1.4f, 2};
    // 0.4636476 is the angle whose tangent is 0.5. The last argument divides that tangent, so half
    // the vertical angle has the tangent 0.5 / 2 = 0.25.
    const TurntableFraming framing = frame_car(low, high, motion, 0.17453292f, 0.4636476f, 2);
    EXPECT_FLOAT_EQ(framing.target.y, 0.45f * 1.4f);
    const float dx = framing.eye.x - framing.target.x;
    const float dy = framing.eye.y - framing.target.y;
    const float dz = framing.eye.z - framing.target.z;
    const float flat = std::hypot(dx, dz);
    EXPECT_NEAR(std::atan2(dy, flat), 0.17453292f, 1e-5);
    // atan2 answers between -180 and 180 degrees, so a yaw of 190 is read back as -170.
    EXPECT_NEAR(std::atan2(dx, dz) * 180 / 3.14159265f, 190 - 360, 1e-3);
    EXPECT_NEAR(framing.vertical_fov, 2 * std::atan(0.5f / 2), 1e-6);
}

/// The colours of the body's vertices, the wheels left out.
std::set<std::uint32_t> body_colours(const scene::Model& model) {
    // A set drops order and repeats, so two bodies compare equal when they use the same colours,
    // however many vertices carry each.
    std::set<std::uint32_t> colours;
    for (const scene::Mesh& mesh : model.meshes) {
        if (car_mesh::is_wheel_part(mesh)) {
            continue;
        }
        for (const scene::Vertex& vertex : mesh.vertices) {
            colours.insert(vertex.colour);
        }
    }
    return colours;
}

TEST(TurntableModel, AModCarsOwnBodyWearsThePaintChosen) {
    const TempDir mods;
    for (const auto& [path, bytes] : sample::body_shop_mod_files()) {
        mods.write("sample_bodyshop/" + path, bytes);
    }
    // The volume belongs to the disc and vfs is given a pointer to it, so the disc is declared
    // first and destroyed last.
    const std::unique_ptr<Disc> disc = Disc::open(sample_disc_path());
    Vfs vfs{&disc->volume()};
    vfs.scan_mods(mods.path(), nullptr);
    data::install_mod_loaders(::trov::mods::file_loaders());
    data::CarDatabase database;
    ASSERT_TRUE(database.load(vfs));
    const data::Car* listed = database.car("corvan_box");
    ASSERT_NE(listed, nullptr);
    // The wrap checked at the end rests on exactly two paints; with three, paint 2 would be one of
    // its own.
    ASSERT_EQ(database.mod_car("corvan_box")->paints.size(), 2u);
    const PickerCar car{.id = "corvan_box", .model = database.model_of(*listed), .mod = true};

    std::vector<std::set<std::uint32_t>> colours;
    for (const int paint : {0, 1, 2}) {
        const scene::Model model = turntable_model(vfs, database, car, paint);
        ASSERT_FALSE(model.meshes.empty()) << paint;
        colours.push_back(body_colours(model));
    }
    EXPECT_NE(colours[1], colours[0]) << "the second paint is not the first";
    EXPECT_EQ(colours[2], colours[0]) << "two paints: the third is the first again";
}

class Turntable : public AppTest {};

TEST_F(Turntable, DrawsNothingWithoutTheRendererOrOnATinyRectangle) {
    start({sample_disc_path()});
    data::CarDatabase database;
    PickerArt art;
    CarTurntable turntable;
    const PickerCar car{.id = "arden_coupe_01", .model = "arden_coupe"};
    // Twenty rounds also catch a turntable that refuses the first calls and starts to draw later.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(turntable.draw(*app, {0, 0, 200, 7}, database, car, 0, art));
        EXPECT_FALSE(turntable.draw(*app, {0, 0, 200, 100}, database, car, 0, art));
    }
}

}  // namespace
}  // namespace trov::test
