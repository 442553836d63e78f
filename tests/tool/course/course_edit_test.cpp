/*
 * Takes a course's scenery out to GLB and back to check that an edit survives the trip. Each test
 * writes a course file, exports it, loads the scenery as a model, writes that model into a fresh
 * scenery section and exports the rebuilt course for a second load. The model, its moving parts
 * and its native data come from one load and go into the rebuild together. The first test changes
 * pictures on the way, and the second changes nothing and compares the two loads.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "core/color/rgba.h"
#include "model/course/course_glb_export.h"
#include "model/course/import/course_native_source.h"
#include "model/course/import/course_texture_edit.h"
#include "model/gltf/glb_inspection.h"
#include "model/gltf/import/layered/glb_model_import.h"
#include "model/mesh/zvm1_writer.h"
#include "sample/course/course_draft.h"
#include "sample/course/courses.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"
#include "sample/scenery/scenery.h"
#include "tool/course/ps2_limits.h"

namespace trov::course {
namespace {

// The results of a single load. They belong together, because native_source takes its input from
// all three when the section is written again.
struct Layer {
    scene::Model model;
    zvm1::MovingParts parts;
    GlbNative native;
};

Layer scenery_of(ByteSpan glb) {
    Layer layer;
    // The loader returns the model and fills the other two members through the pointers, so all
    // three describe the same GLB.
    layer.model =
        load_glb_model(glb, "scenery", 4096, nullptr, &layer.parts, nullptr, &layer.native);
    return layer;
}

// Compares channel by channel, alpha included, and keeps the widest gap: channels 10, 20, 30, 255
// against 12, 20, 25, 255 give 5.
int largest_difference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int c = 0; c < 4; ++c) {
        largest = std::max(largest, std::abs(rgba_channel(a, c) - rgba_channel(b, c)));
    }
    return largest;
}

TEST(CourseEdit, ARecolouredPictureComesBackAndAnEnlargedOneBecomesAPackPicture) {
    sample::CourseDraft draft(sample::sample_courses().front());
    draft.slots[slot::scenery] = sample::scenery_model(draft.layout);
    const Bytes course = draft.write();
    Layer edited = scenery_of(export_course_glb(course, "crest", nullptr));

    // Red and blue change places in one picture; another grows to three times its size.
    scene::Texture& recoloured = edited.model.textures.at(1);
    // A copy, kept until the end of the test as the expected picture for the comparison after the
    // round trip.
    std::vector<std::uint32_t> swapped = recoloured.texels.pixels();
    for (std::uint32_t& p : swapped) {
        p = pack_rgba(rgba_channel(p, 2), rgba_channel(p, 1), rgba_channel(p, 0), rgba_alpha(p));
    }
    recoloured.texels = scene::Texels(swapped);
    scene::Texture& enlarged = edited.model.textures.at(2);
    // The old width is kept because the texture's own width is tripled further down, while the
    // checks at the end still need 3 * side.
    const std::uint32_t side = enlarged.width;
    std::vector<std::uint32_t> bigger;
    for (std::uint32_t y = 0; y < 3 * enlarged.height; ++y) {
        for (std::uint32_t x = 0; x < 3 * side; ++x) {
            // Each source pixel becomes a block of three by three. The divisions drop the
            // remainder before the row is scaled: with a side of 8, x = 7 and y = 4 read pixel 1 *
            // 8 + 2 = 10.
            bigger.push_back(enlarged.texels.pixels()[y / 3 * side + x / 3]);
        }
    }
    // The size changes only after the loops, which read the old height and pixels. Width, height
    // and texels have to agree before the model is written.
    enlarged.width *= 3;
    enlarged.height *= 3;
    enlarged.texels = scene::Texels(bigger);

    // Starts from the sections of the unedited course, so the scenery is the only one that differs
    // in the rebuilt file.
    CourseSlots sections = sections_of(course);
    sections[slot::scenery] = zvm1::write_zvm1(
        native_source(edited.model, edited.native.materials, edited.native.native, &edited.parts));
    const Bytes rebuilt = write_course_file(sections);
    const Layer back = scenery_of(export_course_glb(rebuilt, "crest", nullptr));

    const std::vector<std::uint32_t>& returned = back.model.textures.at(1).texels.pixels();
    // Stops the test on a size mismatch, since the loop below indexes both pictures by the
    // expected one's length.
    ASSERT_EQ(returned.size(), swapped.size());
    int worst = 0;
    for (std::size_t i = 0; i < swapped.size(); ++i) {
        worst = std::max(worst, largest_difference(returned[i], swapped[i]));
    }
    EXPECT_LE(worst, 8) << "within what the texture's storage keeps";
    // The course holds the enlarged picture at the side that ps2_side gives, while the report
    // below names the full 3 * side.
    EXPECT_EQ(back.model.textures.at(2).width, ps2_side(3 * side));

    SlotModels models{};
    // Only the scenery slot gets a model. It is held by pointer, so the edited model has to
    // outlive the check.
    models[slot::scenery] = &edited.model;
    Ps2Limits limits;
    // The limits come from the course before the edit, so the growth of the one picture is what
    // exceeds them.
    limits.add(course);
    const Ps2Report report = check_ps2_limits(sections, limits, models);
    // The recoloured picture kept its size and is not reported; only the enlarged one is.
    ASSERT_EQ(report.pictures.size(), 1u);
    EXPECT_EQ(report.pictures[0].width, 3 * side);
    EXPECT_EQ(report.pictures[0].name, "scenery " + enlarged.name);
    EXPECT_FALSE(report.messages.empty()) << "more texture memory than the disc's courses";
}

/// Scenery with a fixed box, a flipbook of three boxes and a wave of two that morph upward.
Bytes moving_scenery() {
    sample::Model model;
    model.add_textures(sample::texture_set_of({sample::Picture(8, 8, 0xFF808080u)}));
    const auto piece = [](float x, float rise) {
        const sample::Shape shape = sample::box({x, 0, 0}, {x + 1, 1, 1}).coloured(0xFF4080C0u);
        sample::Piece out{shape, {0}};
        // A rise of zero leaves the morph target unset, which makes the piece a rigid one.
        if (rise != 0) {
            out.morphed = shape.moved({0, rise, 0});
        }
        return out;
    };
    model.add_plain_node({piece(0, 0)});
    // The node is given the first chunk's index and a count of 3, so the three chunks must be
    // added one after another. The wave below depends on the same order for its two.
    const int flip = model.add_chunk({piece(2, 0)});
    model.add_chunk({piece(3, 0)});
    model.add_chunk({piece(4, 0)});
    model.add_node(sample::NodeProgram().flip(flip, 3, 2));
    const int wave = model.add_chunk({piece(6, 1)});
    model.add_chunk({piece(7, 2)});
    model.add_node(sample::NodeProgram().wave(wave, 2, 0.5f));
    return model.write();
}

TEST(CourseEdit, FlipbooksAndWavesComeBackWithTheirChunks) {
    sample::CourseDraft draft(sample::sample_courses().front());
    draft.slots[slot::scenery] = moving_scenery();
    const Bytes course = draft.write();
    const Bytes glb = export_course_glb(course, "crest", nullptr);
    Layer layer = scenery_of(glb);
    // One animator and one node each for the flipbook and the wave; the fixed box is not among the
    // moving parts.
    ASSERT_EQ(layer.parts.animators.size(), 2u);
    ASSERT_EQ(layer.parts.nodes.size(), 2u);

    CourseSlots sections = sections_of(course);
    sections[slot::scenery] = zvm1::write_zvm1(
        native_source(layer.model, layer.native.materials, layer.native.native, &layer.parts));
    const Bytes again = export_course_glb(write_course_file(sections), "crest", nullptr);
    const Layer back = scenery_of(again);

    ASSERT_EQ(back.parts.animators.size(), 2u);
    for (std::size_t a = 0; a < 2; ++a) {
        EXPECT_EQ(back.parts.animators[a].type, layer.parts.animators[a].type);
        EXPECT_EQ(back.parts.animators[a].speed, layer.parts.animators[a].speed);
        // Compares the length of the chunk range and not its start, so the rewritten file may
        // number its chunks differently.
        EXPECT_EQ(back.parts.animators[a].end - back.parts.animators[a].first,
                  layer.parts.animators[a].end - layer.parts.animators[a].first);
    }
    ASSERT_EQ(back.parts.nodes.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n) {
        const auto& was = layer.parts.nodes[n].draws.at(0).pieces;
        const auto& is = back.parts.nodes[n].draws.at(0).pieces;
        ASSERT_EQ(is.size(), was.size()) << n;
        for (std::size_t p = 0; p < was.size(); ++p) {
            // Index counts and the presence of a morph are compared piece by piece; the message
            // gives the node and piece that differ.
            EXPECT_EQ(is[p].indices.size(), was[p].indices.size()) << n << " " << p;
            EXPECT_EQ(is[p].morph_vertices.empty(), was[p].morph_vertices.empty());
        }
    }
    EXPECT_EQ(glb_blobs(again), glb_blobs(glb));
}

}  // namespace
}  // namespace trov::course
