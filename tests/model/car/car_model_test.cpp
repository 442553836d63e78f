/*
 * Takes generated cars and rims through the wheel, body and car loaders and checks the models that
 * come out, from a single rim to a whole car with brakes, lamps and driver's seat. Where a glTF
 * file is needed, a loaded rim is exported and read back, and it even serves as a car body. The
 * tests share only the helpers that make a sample rim or an empty named mesh.
 */
#include <gmock/gmock.h>

#include "data/database/car_database.h"
#include "data/database/mod_car.h"
#include "disc/mods/rim_shape.h"
#include "model/car/body_mod.h"
#include "model/car/car_file.h"
#include "model/car/car_model.h"
#include "model/car/lamps/car_lamps.h"
#include "model/car/wheel/brake_parts.h"
#include "model/car/wheel/rim_light.h"
#include "model/car/wheel/wheel_file.h"
#include "model/gltf/export/glb_export.h"
#include "race/scene/car/driver_seat.h"
#include "sample/cars/car_models.h"
#include "sample/cars/catalogue.h"
#include "tests/support/format_error_of.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

using testing::Contains;
using testing::Field;

/// The rim of a sample car.
Bytes sample_rim() {
    const Bytes car = sample::car_model_file(sample::sample_cars().front(), {0xff0000}, false);
    // Hands back bytes of its own, because `car` ends with this function.
    return to_bytes(CarFile::parse(car).wheel);
}

TEST(WheelFile, ShapedRimsNestOnlyFourDeep) {
    Bytes rim = sample_rim();
    const RimShape deeper{1.2f, 0.1f, 1};
    for (int level = 1; level <= 4; ++level) {
        // Wraps the result of the pass before, so the rim ends up four shapes deep. That still
        // loads; the fifth wrap below raises the format error.
        rim = wrap_shaped_rim(rim, deeper);
    }
    EXPECT_FALSE(load_wheel_model(rim, {}, "wheel").meshes.empty());
    EXPECT_EQ(
        test::format_error_of([&] { load_wheel_model(wrap_shaped_rim(rim, deeper), {}, ""); }),
        "rim shape out of range");
}

TEST(BodyFit, StretchesTheBodyAndLeavesItWhenASizeIsMissing) {
    scene::Model model;
    scene::Mesh body;
    body.name = "body";
    scene::Vertex v;
    v.position = {1, 1, 2};
    v.normal = {0, 1, 0};
    body.vertices = {v};
    model.meshes = {body};
    // Only one size differs, 1700 against 3400, so x doubles from 1 to 2.
    const BodyFit wider{4000, 2500, 1700, 1300, 4000, 2500, 3400, 1300};
    scene::Model fitted = model;
    fit_body(fitted, wider);
    EXPECT_FLOAT_EQ(fitted.meshes[0].vertices[0].position[0], 2);
    BodyFit narrow = wider;
    narrow.to_width = 0;
    BodyFit low = wider;
    low.to_height = 0;
    // A target size of 0 counts as missing and turns off the whole fit, not just its own axis:
    // `low` still asks for the double width, yet the vertex stays as it was.
    for (const BodyFit& flat : {narrow, low}) {
        scene::Model same = model;
        fit_body(same, flat);
        EXPECT_EQ(same.meshes[0].vertices[0], v);
    }
}

scene::Mesh named_mesh(const std::string& name, std::int32_t lod) {
    scene::Mesh mesh;
    mesh.name = name;
    mesh.lod = lod;
    return mesh;
}

TEST(BodyMod, AGltfBodyTakesThePlaceOfTheDonorsAtEachLevel) {
    test::TempDir dir;
    // An exported rim plays the body, since the mod takes the meshes of a glTF file whatever they
    // show.
    const Bytes glb = export_glb(load_wheel_model(sample_rim(), {}, "own body"), {});
    data::CarDatabase database;
    data::ModCar car;
    car.label = "racer";
    car.day_model = dir.write("racer.glb", glb);
    car.menu_model = dir.path("missing.glb");
    car.lower_m = 0.25f;
    car.paints = {{"red", {1, 0, 0}}, {"blue", {0, 0, 1}}};
    // These two wheelbases are the only body sizes given, and they are enough for has_fit.
    car.stock_wheelbase_mm = 2500;
    car.wheelbase_mm = 2600;
    car.wheel = "spoke";
    database.add_mod_car(car);

    // A label without a mod car gives an empty mod, not an error.
    EXPECT_FALSE(body_mod_for_car(database, "disc_car", 0, data::CarScene::day).present());
    const CarBodyMod mod = body_mod_for_car(database, "racer", 3, data::CarScene::day);
    ASSERT_TRUE(mod.body_glb);
    EXPECT_EQ(mod.paint_key, "mod:racer");
    // Paint 3 lies past the end of the list and still yields a colour, here the second of the two.
    EXPECT_EQ(mod.colour, (scene::Float3{0, 0, 1})) << "paint 3 of two";
    EXPECT_FLOAT_EQ(mod.height_offset, 0.25f);
    EXPECT_TRUE(mod.has_fit);
    EXPECT_EQ(mod.wheel_name, "spoke");
    EXPECT_EQ(car_scene_of_folder("cars/night/"), data::CarScene::night);
    EXPECT_EQ(car_scene_of_folder("cars/day/"), data::CarScene::day);
    const CarBodyMod menu = body_mod_for_car(database, "racer", 0, data::CarScene::menu);
    EXPECT_FALSE(menu.body_glb) << "its file cannot be read";

    scene::Model donor;
    // The donor has two textures of its own, so the body's texture indices must move up by 2 when
    // its textures are appended.
    donor.textures.resize(2);
    donor.meshes = {named_mesh("body", 0), named_mesh("node6", 0), named_mesh("body", 1),
                    named_mesh("wheel_fl", 0), named_mesh("body", 2)};
    // Starts empty and is filled with the loaded body by the first apply_body_mod; the last call
    // of this test passes it in again, already filled.
    std::optional<scene::Model> shared;
    CarBodyMod plain = mod;
    plain.has_fit = false;
    apply_body_mod(donor, plain, "racer", shared);
    ASSERT_TRUE(shared);
    const std::size_t body_meshes = shared->meshes.size();
    // Two donor meshes stay, node6 and wheel_fl. Each of the three levels that had a body gets the
    // full set of glTF meshes, placed behind those two.
    EXPECT_EQ(donor.meshes.size(), 2 + 3 * body_meshes);
    EXPECT_EQ(donor.meshes[0].name, "node6");
    EXPECT_EQ(donor.meshes[1].name, "wheel_fl");
    EXPECT_EQ(donor.meshes.back().lod, 2);
    EXPECT_EQ(donor.textures.size(), 2 + shared->textures.size());
    EXPECT_GE(donor.meshes[2].primitives.at(0).texture, 2) << "the body's textures follow";

    // A whole car: the glTF body replaces the donor's, the wheels stay.
    const Bytes donor_file =
        sample::car_model_file(sample::sample_cars().front(), {0xff0000}, false);
    CarModelOptions options;
    options.body_mod = plain;
    const scene::Model built = load_car_model(donor_file, options, "racer");
    EXPECT_THAT(built.meshes, Contains(Field(&scene::Mesh::name, "body")));
    EXPECT_THAT(built.meshes, Contains(Field(&scene::Mesh::name, "wheel_fl")));
    // Knows a glTF mesh by its vertex count. A donor body left in place would raise the first
    // count below but not the second. This relies on the rim's meshes all having as many vertices
    // as its first.
    const auto from_glb = [&](const scene::Mesh& m) {
        return m.name == "body" && m.vertices.size() == shared->meshes[0].vertices.size();
    };
    EXPECT_EQ(
        std::ranges::count_if(built.meshes, [](const scene::Mesh& m) { return m.name == "body"; }),
        std::ranges::count_if(built.meshes, from_glb))
        << "every body mesh is the glTF one";

    scene::Model wheels_only;
    // With no donor body to replace, the body is added once, at level 0, even though the only
    // wheel is at level 1.
    wheels_only.meshes = {named_mesh("wheel_fl", 1)};
    apply_body_mod(wheels_only, plain, "racer", shared);
    EXPECT_EQ(wheels_only.meshes.size(), 1 + body_meshes);
    EXPECT_EQ(wheels_only.meshes.back().lod, 0);
}

TEST(WheelFile, AGltfRimLoadsUnderTheWheelsName) {
    // Named "stock" on export and "wheel" on loading, so the check on the names shows that the
    // loader's argument wins over the name in the file.
    const Bytes glb = export_glb(load_wheel_model(sample_rim(), {}, "stock"), {});
    ASSERT_TRUE(is_rim(glb));
    zvm1::Options options;
    options.environment_maps = false;
    const scene::Model rim = load_wheel_model(glb, options, "wheel");
    ASSERT_FALSE(rim.meshes.empty());
    EXPECT_THAT(rim.meshes, testing::Each(Field(&scene::Mesh::name, "wheel")));
    const scene::Model shaped =
        load_wheel_model(wrap_shaped_rim(glb, RimShape{1.2f, 0.1f, 1}), options, "wheel");
    EXPECT_NE(shaped.bounds_max, rim.bounds_max) << "the shape applies to a glTF rim too";
}

TEST(WheelFile, EvenedRimLightLosesItsBakedSide) {
    scene::Model rim = load_wheel_model(sample_rim(), {}, "wheel");
    ASSERT_EQ(rim.textures.size(), 1u);
    // Taken before the texels are changed. The places run parallel to the texels, and those with a
    // negative radius are left alone.
    const RimTexelPlaces places = rim_texel_places(rim, 0);
    // Light from above: the upper half of the face brighter, the lower darker.
    std::vector<std::uint32_t>& texels = rim.textures[0].texels.edit();
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const RimTexelPlaces::Place& place = places.places.at(i);
        if (place.radius >= 0) {
            // Gives 1.45 at dy 1, 1 at dy 0 and 0.55 at dy -1.
            const float light = 1 + 0.45f * place.dy;
            // Keeps the alpha in the top byte; only the three channels below it are lit.
            std::uint32_t lit = texels[i] & 0xFF000000;
            for (int c = 0; c < 3; ++c) {
                const auto value =
                    static_cast<std::uint32_t>((texels[i] >> (8 * c) & 0xFF) * light);
                // Without the cap a channel of 200 at light 1.45 would come to about 290 and spill
                // into the channel above it.
                lit |= std::min<std::uint32_t>(value, 255) << (8 * c);
            }
            texels[i] = lit;
        }
    }
    const double before = rim_light_one_sidedness(rim).value();
    EXPECT_EQ(even_rim_light(rim), 1u);
    const double after = rim_light_one_sidedness(rim).value();
    // Makes sure that the light painted on really was one-sided; otherwise the comparison with a
    // quarter of it would show little.
    EXPECT_GT(before, 0.1);
    EXPECT_LT(after, before / 4) << before << " " << after;
}

TEST(CarModel, EveryLevelOfTheDetailedCarHasBodyWheelsAndGlass) {
    const Bytes car =
        sample::car_model_file(sample::sample_cars().front(), {0xff0000, 0x0000ff}, true);
    // A lod of -1 loads all levels into one model, where the lod of each mesh tells them apart.
    const scene::Model model = load_car_model(car, {.lod = -1}, "car");
    for (int lod = 0; lod < 3; ++lod) {
        EXPECT_THAT(model.meshes, Contains(testing::AllOf(Field(&scene::Mesh::name, "body"),
                                                          Field(&scene::Mesh::lod, lod))))
            << lod;
        EXPECT_THAT(model.meshes, Contains(testing::AllOf(Field(&scene::Mesh::name, "wheel_rr"),
                                                          Field(&scene::Mesh::lod, lod))))
            << lod;
    }
    std::size_t glass = 0;
    for (const scene::Mesh& mesh : model.meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            glass += (primitive.flags & scene::kGlass) != 0;
        }
    }
    EXPECT_EQ(glass, 3u) << "one pane a level";
}

TEST(CarModel, TheCockpitTellsWhichSideTheDriverSitsOn) {
    for (const sample::CarDescription& description : sample::sample_cars()) {
        const Bytes car = sample::car_model_file(description, {0xff0000}, false);
        const race::DriverSeat seat = race::find_driver_seat(load_car_model(car, {}, "car"));
        // The maker's country decides where the sample cockpit has its driver: "uk" means the
        // right, side 1, and other countries the left, side -1.
        const bool right = sample::sample_maker(description.maker).country == "uk";
        EXPECT_EQ(seat.side, right ? 1 : -1) << description.label;
    }
}

TEST(CarModel, AShowroomModelPutsItsBrakeNodesBehindEveryWheel) {
    const Bytes car =
        sample::car_model_file(sample::sample_cars().front(), {0xff0000, 0x0000ff}, true, true);
    // Filled through the pointer in the options, so it has to outlive the call that loads the car.
    scene::Model second;
    const scene::Model model =
        load_car_model(car, {.menu_model = true, .second_model = &second}, "car");
    for (const char* wheel :
         {"wheel_fl_brake", "wheel_fr_brake", "wheel_rl_brake", "wheel_rr_brake"}) {
        EXPECT_THAT(model.meshes, Contains(Field(&scene::Mesh::name, wheel)));
    }
    EXPECT_THAT(model.meshes, testing::Not(Contains(Field(&scene::Mesh::name, "node2"))));
    ASSERT_THAT(second.meshes, Contains(Field(&scene::Mesh::name, "body")));
    EXPECT_GT(second.bounds_max[1], model.bounds_max[1]) << "the roof rack stands higher";
}

TEST(CarModel, TheBrakesAndLampsOfTheInformationSectionReadBack) {
    const Bytes car = sample::car_model_file(sample::sample_cars().front(), {0xff0000}, false);
    // The span outlives the parsed CarFile, a temporary, and views the bytes of `car`, which must
    // stay alive while `info` is read.
    const ByteSpan info = CarFile::parse(car).info;
    const std::array<BrakeRecord, 2> records = parse_brake_records(info);
    EXPECT_EQ(records[1].caliper, 0);
    EXPECT_EQ(records[1].disc, 0);
    // The angle comes back in radians: 35 degrees times pi / 180 is about 0.611.
    EXPECT_NEAR(records[1].caliper_angle, 35 * 0.017453292f, 1e-6f);
    const race::CarLampSet lamps = race::CarLampSet::parse(info);
    EXPECT_EQ(lamps.head.size(), 2u);
    EXPECT_EQ(lamps.tail.size(), 2u);
    ASSERT_EQ(lamps.brake.size(), 2u);
    EXPECT_TRUE(lamps.brake[0].fade);
    EXPECT_LT(lamps.head[0].point.z, lamps.tail[0].point.z) << "the front is -z";

    const BrakeParts parts = BrakeParts::parse(sample::brake_pictures());
    EXPECT_EQ(parts.textures.size(), 3u);
    EXPECT_EQ(parts.discs, std::vector<std::uint32_t>{BrakeParts::kGlows});
    EXPECT_EQ(parts.calipers.size(), 1u);
    // An index into `textures`, here the last of the three.
    EXPECT_EQ(parts.glow_texture, 2);
    const scene::Model brake = build_brake_parts(parts, records[0], false, 8);
    EXPECT_EQ(brake.meshes.size(), 1u);
    EXPECT_FALSE(build_brake_glow(parts, records[0], true).meshes.empty());
}

}  // namespace
}  // namespace trov
