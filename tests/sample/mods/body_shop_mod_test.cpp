/*
 * Checks that the body shop mod's two models come through the glTF importers in the shape the game
 * needs. The mod's files are generated once and shared by the tests through file_of. The body is
 * parsed raw for its material names and loaded in full for its textures and livery, while the rim
 * goes through the wheel loader. The last test loads both as plain models and compares the winding
 * of their triangles with the normals.
 */
#include <gmock/gmock.h>

#include <set>

#include "model/car/wheel/wheel_file.h"
#include "model/gltf/glb.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/plain/glb_import.h"
#include "model/gltf/import/plain/glb_livery.h"
#include "model/gltf/import/plain/part_kind.h"
#include "model/gltf/json_reading.h"
#include "model/scene/transform.h"
#include "sample/mods/body_shop_mod.h"

namespace trov::sample {
namespace {

// The files are generated on the first call and kept for the rest of the run, so the returned
// reference stays valid between tests. A path the mod lacks throws, and the message names it.
const Bytes& file_of(const std::string& path) {
    static const std::vector<std::pair<std::string, Bytes>> files = body_shop_mod_files();
    for (const auto& [name, bytes] : files) {
        if (name == path) {
            return bytes;
        }
    }
    throw std::runtime_error("no " + path);
}

TEST(BodyShopMod, TheBodyHasPaintGlassLampsAndALiveryPicture) {
    const Bytes& body = file_of("box_body.glb");
    Glb glb = parse_glb(body);
    std::set<PartKind> kinds;
    for (const json::Value& material : glb.json["materials"].items) {
        kinds.insert(gltf::part_kind(gltf::text_of(material["name"])));
    }
    EXPECT_EQ(kinds, (std::set<PartKind>{PartKind::painted, PartKind::glass, PartKind::tail_lamp,
                                         PartKind::head_lamp}));
    EXPECT_THAT(glb_image_warnings(body), testing::IsEmpty());

    GlbOptions options;
    options.body_colour = Rgb{0.95f, 0.76f, 0.19f};
    const scene::Model model = load_glb(body, options, "corvan_box");
    ASSERT_EQ(model.textures.size(), 2u);
    EXPECT_EQ(model.textures[1].width, 16u);

    const std::vector<GlbLiveryTexture> livery = glb_livery_textures(body, std::nullopt, 8192);
    ASSERT_FALSE(livery.empty());
    EXPECT_EQ(livery[0].width, 16u);
}

TEST(BodyShopMod, TheRimLoadsAsAWheelOfUnitRadius) {
    const scene::Model rim = load_wheel_model(file_of("star_rim.glb"), {}, "wheel");
    ASSERT_FALSE(rim.meshes.empty());
    float radius = 0;
    for (const scene::Vertex& v : rim.meshes[0].vertices) {
        // Y and z give the distance from the x axis, so the largest is the rim's outer radius: a
        // vertex at y 0.6 and z 0.8 counts as 1.0 whatever its x.
        radius = std::max(radius, std::hypot(v.position[1], v.position[2]));
    }
    EXPECT_NEAR(radius, 1.0f, 0.01f);
}

/// Faces are drawn from their front only, so every triangle must wind the way its normals point.
TEST(BodyShopMod, EveryFaceWindsTheWayItsNormalsPoint) {
    for (const char* file : {"box_body.glb", "star_rim.glb"}) {
        const scene::Mesh body = load_glb(file_of(file), {}, file).meshes.at(0);
        int against = 0;
        for (std::size_t t = 0; t + 2 < body.indices.size(); t += 3) {
            const auto at = [&](std::size_t k) {
                return scene::to_vec(body.vertices[body.indices[t + k]].position);
            };
            const Vec3 winding = cross(at(1) - at(0), at(2) - at(0));
            const Vec3 normal = scene::to_vec(body.vertices[body.indices[t]].normal);
            // A negative dot product means the two directions are more than 90 degrees apart. A
            // triangle without area gives 0 and is not counted.
            against += dot(winding, normal) < 0 ? 1 : 0;
        }
        EXPECT_EQ(against, 0) << file << ": of " << body.indices.size() / 3 << " triangles";
    }
}

}  // namespace
}  // namespace trov::sample
