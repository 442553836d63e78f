/*
 * Runs arbitrary bytes through the texture, model and prize scene readers, then through the code
 * that uses what they parsed, so that odd values that still parse also reach the decoders,
 * builders and writers. The results are thrown away. The table at the end pairs each reader with a
 * seed function that ignores the disc and returns small files made in memory.
 */
#include "fuzz/model/model_seeds.h"
#include "fuzz/reader.h"
#include "model/animation/animated_nodes.h"
#include "model/animation/morph_draws.h"
#include "model/builder/build_model.h"
#include "model/mesh/coplanar_overlays.h"
#include "model/mesh/zvm1_writer.h"
#include "model/prize/prm.h"
#include "model/prize/prm_model.h"
#include "model/texture/decode/paint.h"
#include "model/texture/pack/pcsx2_name.h"
#include "model/texture/tex1_writer.h"

namespace trov::fuzz {
namespace {

void read_texture_set(ByteSpan bytes) {
    const Tex1 set = Tex1::parse(bytes);
    GsMemory memory;
    set.upload(bytes, memory);
    // Both calls ask for texture 0, so a set that parses with no textures has to skip them.
    if (!set.textures.empty()) {
        texture_pack::pcsx2_name(set, memory, 0);
        set.decode(memory, 0);
    }
    ClutTextures animated(bytes, true);
    animated.player.start_signal(3);
    animated.player.update(1.5f);
    animated.refresh();
    animated.min_alpha(0);

    const zvm1::ComputedPaint paint{0x123456, 1, {0xFF, 0xFF0000}};
    std::vector<scene::Texture> textures;
    zvm1::decode_texture_set(bytes, textures, "", 0, nullptr, false, &paint);
    tex1::write_tex1(tex1::source_of(bytes));
}

void build_as_car(const zvm1::Zvm1& model) {
    scene::Model branch;
    zvm1::MorphDraws morphs;
    zvm1::Options options;
    options.params = {.callback = &zvm1::kCarCallbackDefaults, .all_branches = 1};
    options.branch_model = &branch;
    options.morph_draws = &morphs;
    options.cut_alpha_tests = true;
    options.resolve_passes = true;
    options.texture_slot = 0;
    zvm1::build_model(model, options, "");
    morphs.meshes(zvm1::kCarCallbackDefaults);
}

void build_as_course(const zvm1::Zvm1& model) {
    // The options hold a plain pointer to this, so it must outlive the build; it is advanced and
    // asked for its meshes afterwards.
    zvm1::AnimatedNodes animated;
    zvm1::Options options;
    options.animated_nodes = &animated;
    options.destination_alpha = true;
    options.environment_textures = true;
    options.frame_alpha_draws = true;
    options.gs_state = true;
    for (scene::Mesh& mesh : zvm1::build_model(model, options, "").meshes) {
        zvm1::mark_coplanar_overlays(mesh);
    }
    animated.update(1.5f);
    animated.meshes();
    animated.moving_parts().meshes();
}

void read_model(ByteSpan bytes) {
    // Parsed once and outside `attempt`, since nothing below has input without it. The three uses
    // share it as const, so none depends on what another did.
    const zvm1::Zvm1 model = zvm1::Zvm1::parse(bytes);
    attempt([&] { build_as_car(model); });
    attempt([&] { build_as_course(model); });
    attempt([&] { zvm1::write_zvm1(zvm1::source_of(model)); });
}

void read_prize_scene(ByteSpan bytes) {
    const prm::PrmFile file = prm::PrmFile::parse(bytes);
    const float time = file.advance(file.first_frame, 1);
    file.view_at(time);
    scene::Model prize = prm::load_prm_model(bytes, {}, "");
    // The pose is taken at the same time as the view above, so both belong to one moment of the
    // scene.
    prm::apply_sphere_map(prize, file.model_at(time));
}

const Registration kReaders({
    {"tex1", read_texture_set, [](const Disc&) { return texture_set_seeds(); }},
    {"zvm1", read_model, [](const Disc&) { return model_seeds(); }},
    {"prize-scene", read_prize_scene, [](const Disc&) { return prize_scene_seeds(); }},
});

}  // namespace
}  // namespace trov::fuzz
