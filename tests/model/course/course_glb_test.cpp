/*
 * Exports a sample course to GLB and checks that its data survives. Model slots become layers,
 * other sections travel as named blobs, and a native JSON record keeps the model's own data beside
 * its layer. The last test closes the circle: it loads each layer, hands the results back to
 * export_glb_layers together with the blobs and expects the same bytes.
 */
#include <gmock/gmock.h>

#include <array>

#include "core/documents/json.h"
#include "model/course/course_glb_export.h"
#include "model/course/course_native_json.h"
#include "model/gltf/export/glb_export.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/scenery/scenery.h"

namespace trov::course {
namespace {

using testing::ElementsAre;

Bytes sample_course() {
    sample::CourseDraft draft(sample::sample_courses().front());
    draft.slots[slot::scenery] = sample::scenery_model(draft.layout);
    draft.slots[slot::sky] = sample::sky_model(false);
    return draft.write();
}

TEST(CourseGlb, EveryModelSlotIsALayerAndEveryOtherSectionABlob) {
    const Bytes course = sample_course();
    // Starts filled, so the check below proves that the export clears the text rather than leaving
    // it alone.
    std::string ini = "stale";
    const Bytes glb = export_course_glb(course, "crest", &ini);

    EXPECT_THAT(glb_layers(glb), ElementsAre("scenery", "sky"));
    EXPECT_TRUE(ini.empty()) << "no road reflection model";
    const CourseFile file = CourseFile::parse(course);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : glb_blobs(glb)) {
        names.push_back(name);
        // The five characters of "slot " come before the number, so "slot 28" gives 28.
        const int slot = std::stoi(name.substr(5));
        const ByteSpan section = file.section(course, slot);
        EXPECT_EQ(bytes, Bytes(section.begin(), section.end())) << name;
    }
    EXPECT_THAT(names, testing::Contains("slot 28"));
    EXPECT_THAT(names, testing::Contains("slot 32"));
    EXPECT_THAT(names, testing::Not(testing::Contains("slot 1")));
}

TEST(CourseGlb, TheLayerRecordKeepsTheModelsOwnData) {
    const Bytes course = sample_course();
    const ByteSpan scenery = CourseFile::parse(course).section(course, slot::scenery);
    const NativeJson native = native_json(scenery, {});
    const json::Value layer = json::Value::parse(native.layer);
    EXPECT_GT(layer["nodes"].number, 4);
    EXPECT_EQ(layer["materials"].kind, json::Value::Kind::null) << "the scenery has none";
    EXPECT_EQ(layer["texsets"].items.size(), 4u) << "ground, roadside, signs and far signs";
    ASSERT_EQ(layer["lodTables"].items.size(), 2u);
    EXPECT_EQ(layer["lodTables"][1][2].number, 3) << "the far signs";
    const json::Value& moving = layer["moving"]["nodes"];
    ASSERT_EQ(moving.items.size(), 3u) << "the turning sign, the flag and the board";
    constexpr std::array kMovingNodes = {4, 6, 7};
    for (std::size_t i = 0; i < kMovingNodes.size(); ++i) {
        EXPECT_EQ(moving[i]["node"].number, kMovingNodes[i]);
        EXPECT_EQ(moving[i]["sphere"].items.size(), 4u);
    }
    // Packet records belong to materials, and this model has none.
    EXPECT_TRUE(native.packets.empty());
}

TEST(CourseGlb, ALayerReadBackExportsToTheSameFile) {
    const Bytes course = sample_course();
    const Bytes glb = export_course_glb(course, "crest", nullptr);

    // These lists run in step with layers: index i holds the model, moving parts, palettes and
    // native text of layers[i], and the export below relies on that.
    std::vector<scene::Model> models;
    std::vector<zvm1::MovingParts> parts;
    std::vector<std::vector<zvm1::ClutSet>> sets;
    std::vector<NativeJson> natives;
    const std::vector<std::string> layers = glb_layers(glb);
    models.reserve(layers.size());
    parts.reserve(layers.size());
    sets.reserve(layers.size());
    natives.reserve(layers.size());
    for (const std::string& layer : layers) {
        // A fresh record for each layer, so the materials of one cannot run into the next.
        GlbNative native;
        parts.emplace_back();
        sets.emplace_back();
        models.push_back(
            load_glb_model(glb, layer, 4096, nullptr, &parts.back(), &sets.back(), &native));
        NativeJson& texts = natives.emplace_back();
        // The loader gives parsed values where the exporter takes text, so the materials and the
        // layer record are dumped again. Key order and number format must survive this, or the
        // final comparison fails.
        for (const json::Value& material : native.materials) {
            texts.packets.push_back(material.dump());
        }
        texts.layer = native.native.dump();
    }
    // Layer 0 is the scenery. The count is asserted because nodes 1 and 2 are indexed below.
    ASSERT_EQ(parts[0].nodes.size(), 3u) << "the turning sign, the flag and the board";
    std::vector<std::uint16_t> kinds;
    for (const zvm1::MovingParts::Animator& animator : parts[0].animators) {
        kinds.push_back(animator.type);
    }
    EXPECT_THAT(kinds, ElementsAre(3, 7, 5)) << "a turn, a wave and a flipbook";
    EXPECT_EQ(parts[0].nodes[1].draws.at(0).pieces.size(), 4u) << "the flag's phases";
    EXPECT_EQ(parts[0].nodes[2].draws.at(0).pieces.size(), 3u) << "the board's adverts";
    EXPECT_FALSE(sets[0].empty()) << "the start lights";

    std::vector<GlbLayer> again;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The entries point into the lists, so those must not grow or go away before the export is
        // done.
        again.push_back(
            {&models[i], layers[i], &parts[i], &sets[i], &natives[i], natives[i].layer});
    }
    const GlbBlobs blobs = glb_blobs(glb);
    std::vector<GlbBlob> blob_views;
    for (const auto& [name, bytes] : blobs) {
        blob_views.push_back({name, bytes});
    }
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole files.
    EXPECT_TRUE(export_glb_layers(again, {-1, false, true, false}, blob_views) == glb);
}

}  // namespace
}  // namespace trov::course
