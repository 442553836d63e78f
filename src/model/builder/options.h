#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/mesh/draw.h"
#include "model/texture/clut_textures.h"
#include "model/texture/decode/texture_set.h"

namespace trov::zvm1 {

class AnimatedNodes;
class BuildCache;
struct MorphDraws;

/// The palette animations of one of a model's texture sets.
struct ClutSet {
    std::uint32_t first = 0;  ///< The index in the model of the set's first texture.
    ClutTextures clut;
};

/// Which packet of which draw a primitive came from.
struct PacketRecipe {
    Draw draw;
    std::int32_t packet = 0;
};

/// How a model is built. The pointers are optional inputs and outputs that belong to the caller.
struct Options {
    RunParams params{};
    std::int32_t only_node = -1;  ///< When not negative, the only node that yields a mesh.
    /// Receives node 0 as it is with `params.selector` 1, as a model of its own.
    scene::Model* branch_model = nullptr;
    BuildCache* cache = nullptr;
    bool environment_maps = true;  ///< Keep environment packets.
    bool load_textures = true;
    std::int32_t paint = 0;
    const ComputedPaint* computed_paint = nullptr;
    const texture_pack::Pack* livery = nullptr;
    std::optional<scene::Float3> paint_colour{};  ///< Multiplied into paint primitives' colours.
    /// Blends by destination alpha take the alpha that other draws left at the same position.
    bool destination_alpha = false;
    bool texture_alpha_test = false;  ///< Textures with alpha below one half get an alpha test.
    bool cut_alpha_tests = false;     ///< Alpha tests are baked into copies of the textures.
    bool resolve_passes = false;      ///< Passes that work through the frame's alpha are resolved.
    bool no_mips = false;             ///< Textures without mip levels are sampled without any.
    std::int32_t texture_slot = -1;   ///< The slot of the packets that inherit their texture.
    /// Alpha-only draws become masks through which destination-alpha blends are drawn.
    bool alpha_masks = false;
    bool environment_textures = false;  ///< Environment packets keep their own textures.
    bool gs_state = false;              ///< Depth writes, culling and alpha tests follow the draws.
    bool cull_state = false;            ///< Only culling does.
    std::vector<ClutSet>* clut_sets = nullptr;
    AnimatedNodes* animated_nodes = nullptr;  ///< Without it, they are built as they start out.
    MorphDraws* morph_draws = nullptr;        ///< Without it, they stay in their nodes' meshes.
    bool frame_alpha_draws = false;           ///< Alpha-only draws are kept for the renderer.
    bool carry_state = false;                 ///< Each node starts from the last one's state.
    bool fog = false;
    /// Receives a record per packet, which the primitives name by their `native_index`.
    std::vector<PacketRecipe>* recipes = nullptr;
};

}  // namespace trov::zvm1
