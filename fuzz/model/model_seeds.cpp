/*
 * Builds the seed files for the texture, model and prize scene readers with the sample writers.
 * One layered model serves twice over: plain, and with level-of-detail, select, morph and call
 * steps added for the model seeds, and again as the model inside the prize scene.
 */
#include "fuzz/model/model_seeds.h"

#include "sample/kit/model.h"
#include "sample/kit/prize_scene.h"
#include "sample/kit/texture_set.h"

namespace trov::fuzz {
namespace {

namespace op = zvm1::op;
using sample::NodeProgram;
using sample::Picture;
using sample::Shading;

Picture holed_picture() {
    Picture picture(4, 4, sample::rgb(0x00FF00));
    picture.fill_rect(0, 0, 2, 4, 0);
    return picture;
}

/// A mask, a decal, a body and its reflection, then `more`; and a node with every animator.
Bytes layered_model(const NodeProgram& more) {
    const sample::Shape square = sample::quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    sample::Model model;
    model.add_textures(sample::texture_set_of({holed_picture()}, {.nearest = true}));
    model.add_material({.flags = zvm1::Material::kPaint});
    // `draw` takes the number `add_chunk` returned, and `model_seeds` writes one such number, 2,
    // by hand. Adding the chunks in another order changes what that draws.
    const int body = model.add_chunk({{square, {0}, square.moved({0, 0, 1})}});
    const int reflection = model.add_chunk({{square, {0, -1, Shading::environment, true}}},
                                           zvm1::Chunk::kEnvironment2);
    const int decal = model.add_chunk(
        {{square.scaled({0.5f, 0.5f, 1}), {0, 0, Shading::lit, true}}}, zvm1::Chunk::kSheen);
    NodeProgram layers;
    // The order matters: the decal and the reflection blend by what is already in the frame, so a
    // draw of the body comes before each. The mask set for one draw is replaced before the next,
    // and 0 lifts it.
    layers.op(op::kFrameMask, kRgbMask).draw(body);
    layers.op(op::kFrameMask, kAlphaMask).blend(zvm1::kBlendByDestination).draw(decal);
    layers.op(op::kFrameMask, 0u).draw(body);
    layers.blend(zvm1::kBlendAddByDestination).draw(reflection);
    model.add_node(layers.then(more));

    NodeProgram moving;
    // The push and pop keep the spin to the one draw between them; the flip and the wave come
    // after the pop.
    moving.op(op::kPush).spin(1, 9).draw(body).op(op::kPop);
    model.add_node(moving.flip(body, 3, 1).wave(body, 2, 1));
    return model.write();
}

}  // namespace

std::vector<Bytes> texture_set_seeds() {
    const std::vector<Picture> looks = {holed_picture(), Picture(4, 4, sample::rgb(0x302010))};
    sample::TextureSet set;
    set.add_animated(looks, {.seconds = {1, -1}, .signal = 1});
    set.add_painted(looks, {.psm = kPsmT4});
    set.add(Picture(3, 4), {.mips = 1});
    return {set.write()};
}

std::vector<Bytes> model_seeds() {
    NodeProgram switches;
    switches.select_lod({NodeProgram().select(0, {{}, NodeProgram().draw(2)}), {}});
    switches.select(7, {NodeProgram().morph(0, 2), NodeProgram().op(op::kCall8, std::uint8_t{1})});
    return {layered_model({}), layered_model(switches)};
}

std::vector<Bytes> prize_scene_seeds() {
    // Kept in a local so that its bytes last until the file is written, even if `file.model` only
    // refers to them.
    const Bytes model = layered_model({});
    prm::PrmFile file;
    file.last_frame = 1;
    file.fps = 30;
    file.view_keys = {scene::kIdentity};
    file.model_keys = {scene::kIdentity, scene::kIdentity};
    file.lights.resize(1);
    file.model = model;
    return {sample::write_prize_scene(file)};
}

}  // namespace trov::fuzz
