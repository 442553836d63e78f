#pragma once

#include <gmock/gmock.h>

#include "model/builder/build_model.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"

namespace trov::zvm1 {

using Program = sample::NodeProgram;
using sample::Shading;
using sample::Surface;
using testing::ElementsAre;

/// A model with a few textures, to which a test adds squares and nodes.
class ModelFixture : public testing::Test {
protected:
    static constexpr int kSolid = 0;
    static constexpr int kHoled = 1;  ///< Its left half is transparent.
    static constexpr int kMilky = 2;  ///< Alpha 100 all over.

    ModelFixture() {
        sample::Picture holed(4, 4, sample::rgb(0x00FF00));
        holed.fill_rect(0, 0, 2, 4, 0);
        model.add_textures(sample::texture_set_of({sample::Picture(4, 4, sample::rgb(0xFF8000)),
                                                   holed, sample::Picture(4, 4, 0x64FFFFFF)},
                                                  {.nearest = true}));
    }

    /// The unit square at depth `z`, facing +z.
    static sample::Shape square(float z = 0, std::uint8_t alpha = 255) {
        return sample::quad({0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z})
            .coloured(sample::rgb(0xFFFFFF, alpha));
    }

    int chunk(const Surface& surface, const sample::Shape& shape = square(),
              std::uint16_t flags = 1) {
        return model.add_chunk({{shape, surface}}, flags);
    }

    scene::Model build(const Options& options) {
        return decode_zvm1(model.write(), options, "test");
    }

    /// Builds a program as the model's only node.
    scene::Model build(const Program& program, const Options& options) {
        model.source.nodes.clear();
        model.add_node(program);
        return build(options);
    }

    /// Without the flags that only describe its coordinates.
    static std::uint32_t state_of(const scene::Primitive& primitive) {
        return primitive.flags & ~(scene::kClampU | scene::kClampV);
    }

    sample::Model model;
};

}  // namespace trov::zvm1
