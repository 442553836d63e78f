// The cars of the menus' showrooms as they are built, before they go to the GPU.

#include <gtest/gtest.h>

#include <set>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "menu/models/menu_cars.h"
#include "model/car/car_model.h"
#include "model/car/mesh_names.h"
#include "mods/loading/file_loaders.h"
#include "sample/mods/body_shop_mod.h"
#include "sim/spec/body_lift.h"
#include "sim/spec/car_spec.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov::menu::models {
namespace {

/// The sample disc under the sample's body shop: a mod car with a glTF body in two paints.
struct BodyShopDisc {
    // The steps build on each other: the mod's files must be on the drive before the scan, and the
    // scan and the loaders must be in place before the database loads, or the mod car would be
    // missing from it.
    BodyShopDisc() {
        for (const auto& [path, bytes] : sample::body_shop_mod_files()) {
            mods.write("sample_bodyshop/" + path, bytes);
        }
        vfs.scan_mods(mods.path(), nullptr);
        data::install_mod_loaders(::trov::mods::file_loaders());
        EXPECT_TRUE(database.load(vfs));
    }

    std::string model_of(const std::string& label) const {
        const data::Car* car = database.car(label);
        return car ? database.model_of(*car) : std::string();
    }

    // Members are built in this order, and it matters: `vfs` takes a pointer to the volume of
    // `disc`, so `disc` has to exist first and go last.
    const test::TempDir mods;
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    Vfs vfs{&disc->volume()};
    data::CarDatabase database;
};

// Wheels and the ground shadow are left out because they do not rise with the body.
bool is_body(const scene::Mesh& mesh) {
    return !car_mesh::is_wheel_part(mesh) && mesh.name != car_mesh::kGroundShadow;
}

/// The vertical offset of each body mesh, by name and level.
std::map<std::pair<std::string, int>, float> body_heights(const scene::Model& model) {
    std::map<std::pair<std::string, int>, float> heights;
    for (const scene::Mesh& mesh : model.meshes) {
        if (is_body(mesh)) {
            // Element 13 is the y translation of a column-major 4x4 matrix. Where meshes share a
            // name and level, try_emplace keeps the first, so two models with the same mesh order
            // are compared on the same mesh.
            heights.try_emplace({mesh.name, mesh.lod}, mesh.transform[13]);
        }
    }
    return heights;
}

// Gathers the distinct vertex colours of the body, which is enough to tell one paint from another
// without drawing anything.
std::set<std::uint32_t> body_colours(const scene::Model& model) {
    std::set<std::uint32_t> colours;
    for (const scene::Mesh& mesh : model.meshes) {
        if (is_body(mesh)) {
            for (const scene::Vertex& vertex : mesh.vertices) {
                colours.insert(vertex.colour);
            }
        }
    }
    return colours;
}

// Builds the car as the menu does, loads the same file again without any lift, and compares the
// two mesh by mesh.
TEST(MenuCarModels, TheBodyStandsAtItsRideHeightAboveTheWheelsAndItsShadow) {
    const BodyShopDisc disc;
    const std::string label = "arden_coupe_99";
    const std::string model = disc.model_of(label);
    const std::optional<sim::CarSpec> spec = sim::build_car_spec(disc.database, label);
    ASSERT_TRUE(spec);
    const float lift = sim::body_lift(*spec);
    // A lift of zero would let the comparisons below pass even if the body were never raised.
    ASSERT_GT(lift, 0);

    const std::optional<MenuCarModels> built =
        menu_car_models(disc.vfs, disc.database, label, model, 0, "");
    ASSERT_TRUE(built);
    // The reference comes from the menu's own car folder if it has the model, else from the day
    // cars.
    std::optional<Bytes> file = disc.vfs.read("menu/cars/" + model);
    if (!file) {
        file = disc.vfs.read("cars/day/" + model);
    }
    ASSERT_TRUE(file);
    CarModelOptions plain_options;
    plain_options.menu_model = true;
    plain_options.keep_node6 = true;
    scene::Model plain = load_car_model(*file, plain_options, model);
    // This also takes the shadow out of `plain`, so its meshes and bounds cover the same parts as
    // those of `built->car`.
    const scene::Model plain_shadow = split_ground_shadow(plain);

    const auto heights = body_heights(built->car);
    ASSERT_FALSE(heights.empty());
    for (const auto& [mesh, height] : body_heights(plain)) {
        ASSERT_TRUE(heights.contains(mesh)) << mesh.first;
        EXPECT_FLOAT_EQ(heights.at(mesh) - height, lift) << mesh.first << " level " << mesh.second;
    }
    // The bounds must move with the meshes, or anything placed by them would be off by the lift.
    EXPECT_FLOAT_EQ(built->car.bounds_max[1] - plain.bounds_max[1], lift);
    ASSERT_FALSE(built->shadow.meshes.empty());
    ASSERT_EQ(built->shadow.meshes.size(), plain_shadow.meshes.size());
    EXPECT_EQ(built->shadow.meshes[0].transform, plain_shadow.meshes[0].transform)
        << "the ground shadow stays on the ground";
}

TEST(MenuCarModels, AModBodyWearsThePaintChosen) {
    const BodyShopDisc disc;
    const std::string label = "corvan_box";
    ASSERT_NE(disc.database.mod_car(label), nullptr);
    ASSERT_EQ(disc.database.mod_car(label)->paints.size(), 2u);
    const std::string model = disc.model_of(label);
    std::vector<std::set<std::uint32_t>> colours;
    // The paint number wraps around the two paints: 0 and 1 name them, and 2 gives 2 mod 2 = 0,
    // the first again.
    for (const int paint : {0, 1, 2}) {
        const std::optional<MenuCarModels> built =
            menu_car_models(disc.vfs, disc.database, label, model, paint, "");
        ASSERT_TRUE(built) << paint;
        colours.push_back(body_colours(built->car));
    }
    EXPECT_NE(colours[0], colours[1]) << "the second paint is not the first";
    EXPECT_EQ(colours[2], colours[0]) << "two paints: the third is the first again";
}

}  // namespace
}  // namespace trov::menu::models
