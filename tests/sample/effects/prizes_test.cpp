#include <gmock/gmock.h>

#include <functional>

#include "model/prize/prm.h"
#include "model/prize/prm_model.h"
#include "model/scene/transform.h"
#include "sample/effects/effects.h"

// The medals shown after a licence test. Their shadow is flattened onto the floor just under
// y = 0 along the scene's light, so the medal must hang above that floor and its shadow land
// beneath it, not across its face.

namespace trov::sample {
namespace {

/// A point as the camera sees it: how high it stands in the picture (its height over its distance)
/// and how far away it is, the camera looking along -z.
struct Seen {
    float height = 0;
    float distance = 0;
};

Seen seen_from(const scene::Matrix& view, const scene::Matrix& pose, const scene::Vertex& vertex) {
    const scene::Vertex placed = scene::transformed(vertex, pose);
    const scene::Float3 p = scene::transformed(placed, view).position;
    return {p[1] / -p[2], -p[2]};
}

/// The lowest height, the lowest point in the picture and the farthest distance of a model.
struct Extent {
    float low_y = 1e9f;
    float picture_bottom = 1e9f;
    float far = -1e9f;
};

Extent extent_of(const scene::Model& model, const scene::Matrix& pose, const scene::Matrix& view) {
    Extent extent;
    for (const scene::Mesh& mesh : model.meshes) {
        for (const scene::Vertex& vertex : mesh.vertices) {
            extent.low_y = std::min(extent.low_y, scene::transformed(vertex, pose).position[1]);
            const Seen seen = seen_from(view, pose, vertex);
            extent.picture_bottom = std::min(extent.picture_bottom, seen.height);
            extent.far = std::max(extent.far, seen.distance);
        }
    }
    return extent;
}

TEST(Prizes, EachMedalHangsAboveTheShadowUnderIt) {
    const std::function<Bytes()> prizes[] = {gold_prize, silver_prize, bronze_prize};
    for (const auto& prize : prizes) {
        const Bytes bytes = prize();
        const prm::PrmFile scene = prm::PrmFile::parse(bytes);
        const scene::Model medal = prm::load_prm_model(bytes, {}, "medal");
        const scene::Model shadow = prm::load_prm_shadow(bytes, "medal");
        ASSERT_FALSE(shadow.meshes.empty());
        ASSERT_FALSE(scene.lights.empty());
        scene::Matrix flatten{};
        ASSERT_TRUE(prm::shadow_matrix(scene.lights.front(), 0, flatten));

        for (const float t : {scene.first_frame, scene.last_frame / 3, scene.last_frame}) {
            const scene::Matrix pose = scene.model_at(t);
            const scene::Matrix view = scene.view_at(t);
            const Extent body = extent_of(medal, pose, view);
            EXPECT_GT(body.low_y, 0) << "t " << t;

            // Each point of the shadow lies below the medal in the picture or behind it.
            const scene::Matrix shadow_pose = prm::multiply(pose, flatten);
            for (const scene::Mesh& mesh : shadow.meshes) {
                for (const scene::Vertex& vertex : mesh.vertices) {
                    const Seen seen = seen_from(view, shadow_pose, vertex);
                    EXPECT_TRUE(seen.height < body.picture_bottom || seen.distance > body.far)
                        << "t " << t << ": height " << seen.height << ", distance "
                        << seen.distance;
                }
            }
        }
    }
}

TEST(Prizes, EachMedalTurnsOnceWhileItsCameraEasesInAndThenRests) {
    const std::function<Bytes()> prizes[] = {gold_prize, silver_prize, bronze_prize};
    for (const auto& prize : prizes) {
        const Bytes bytes = prize();
        const prm::PrmFile scene = prm::PrmFile::parse(bytes);
        // Ten seconds of frames, well past the end of the scene.
        float t = scene.first_frame;
        float distance = 1e9f;
        bool turned_away = false;
        for (int frame = 0; frame < 600; ++frame) {
            const float now = -scene.view_at(t)[14];
            EXPECT_LE(now, distance) << "frame " << frame << ": the camera never backs off";
            distance = now;
            const Vec3 facing = scene::transform_direction(scene.model_at(t), {0, 0, 1});
            turned_away = turned_away || facing.z < -0.9f;
            t = scene.advance(t, 1);
        }
        EXPECT_TRUE(turned_away);
        EXPECT_GT(scene::transform_direction(scene.model_at(t), {0, 0, 1}).z, 0.99f)
            << "it rests facing the camera";
    }
}

}  // namespace
}  // namespace trov::sample
