/*
 * Decides how a primitive's alpha test is expressed: as flags, with or without a cutoff, or
 * through a cut copy of its texture. apply_alpha_test tries the cut or the soft cutout first, then
 * the draw's own test when gs_state is set, and otherwise may fall back on the texture's alpha.
 * Cutoffs are derived from a reference on a scale of 128, and a negative one means that there is
 * no test to set.
 */
#include "model/builder/alpha_test.h"

#include <algorithm>

#include "core/color/rgba.h"

namespace trov::zvm1 {
namespace {

constexpr std::uint32_t kSoftCutout = scene::kAlphaTest | scene::kBlendBelowCutoff;

// The caller passes in the texture's minimum, so the result covers texture and vertices; without
// vertices that minimum is returned.
unsigned lowest_alpha_of(std::span<const scene::Vertex> vertices, unsigned lowest) {
    for (const scene::Vertex& vertex : vertices) {
        lowest = std::min<unsigned>(lowest, rgba_alpha(vertex.colour));
    }
    return lowest;
}

void set_test(scene::Primitive& primitive, std::uint32_t flags, float reference) {
    primitive.flags |= flags;
    primitive.alpha_ref = reference;
}

/// Follows the draw's own test, unless that can never fail.
void follow_draw(scene::Primitive& primitive, const Draw& draw, float cutoff, bool blended,
                 unsigned lowest_alpha) {
    if (cutoff < 0) {
        return;
    }
    if (blended && draw.alpha_fail == kFailKeepColour) {
        set_test(primitive, kSoftCutout, cutoff);
    } else if (draw.alpha_fail == kFailKeepNothing &&
               lowest_alpha <= static_cast<unsigned>(cutoff * 255)) {
        set_test(primitive, scene::kAlphaTest, cutoff);
    }
}

}  // namespace

std::optional<float> alpha_cutoff(const Draw& draw) {
    if (draw.alpha_test != 1 ||
        (draw.alpha_method != kTestGreater && draw.alpha_method != kTestGreaterEqual)) {
        return std::nullopt;
    }
    // The half step puts the cutoff between two references: "greater than 64" gives 64.5 / 128,
    // about 0.504, and "at least 64" gives 63.5 / 128, about 0.496. "At least 0" comes out
    // negative, a test that cannot fail.
    return (draw.alpha_ref + (draw.alpha_method == kTestGreater ? 0.5f : -0.5f)) / 128;
}

float soft_cutout_ref(const Draw& draw, unsigned lowest_alpha) {
    // Without a cutoff this is -1, which no lowest alpha is at or below, so soft is false.
    const float cutoff = alpha_cutoff(draw).value_or(-1);
    const bool soft = (draw.depth_write & 1) != 0 && draw.alpha_fail == kFailKeepColour &&
                      draw.alpha == kBlendAlpha && lowest_alpha / 255.0f <= cutoff;
    return soft ? cutoff : -1;
}

void apply_alpha_test(scene::Primitive& primitive, const Draw& draw,
                      std::span<const scene::Vertex> vertices, bool blended, bool may_be_soft,
                      const Options& options, ModelTextures& textures) {
    // Evaluated where it is called, because it walks the vertices and has to see primitive.texture
    // as it is after a cut.
    const auto lowest_alpha = [&] {
        return lowest_alpha_of(vertices, textures.min_alpha(primitive.texture));
    };
    if (options.cut_alpha_tests && !blended && draw.alpha_test == 1) {
        const std::int32_t cut =
            textures.cut_copy(primitive.texture, draw.alpha_method, draw.alpha_ref);
        primitive.flags |= cut != primitive.texture ? scene::kAlphaTest : 0;
        primitive.texture = cut;
    } else if (options.cut_alpha_tests && blended && may_be_soft) {
        if (const float cutoff = soft_cutout_ref(draw, lowest_alpha()); cutoff >= 0) {
            set_test(primitive, kSoftCutout, cutoff);
        }
    }
    if (const auto cutoff = options.gs_state ? alpha_cutoff(draw) : std::nullopt) {
        follow_draw(primitive, draw, *cutoff, blended, lowest_alpha());
        // Returns even if follow_draw set nothing, so a test that cannot fail does not get the
        // texture fallback below.
        return;
    }
    const bool known_solid = options.gs_state && !draw.alpha_test && !blended;
    if (options.texture_alpha_test && !known_solid && textures.min_alpha(primitive.texture) < 128) {
        primitive.flags |= scene::kAlphaTest;
    }
}

}  // namespace trov::zvm1
