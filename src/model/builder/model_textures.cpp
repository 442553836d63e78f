/*
 * Decodes texture sets on first use into one growing list and hands out indices into it, with -1
 * for no texture. Altered copies for alpha tests and masks join the same list, so an index stays
 * good while references to its elements may not. Other methods answer questions about a texture's
 * alpha, keeping costly results for reuse. `note_wraps` has to see the meshes before `finish`,
 * which uses the wrapping it gathered and then gives the list away.
 */
#include "model/builder/model_textures.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "model/texture/console_colour.h"
#include "model/texture/decode/colour_cut.h"

namespace trov::zvm1 {
namespace {

bool passes_test(std::uint8_t alpha, std::uint8_t method, std::uint8_t reference) {
    // Only the low three bits choose the comparison.
    switch (method & 7) {
    case kTestNever:
        return false;
    case kTestAlways:
        return true;
    case kTestLess:
        return alpha < reference;
    case kTestLessEqual:
        return alpha <= reference;
    case kTestEqual:
        return alpha == reference;
    case kTestGreaterEqual:
        return alpha >= reference;
    case kTestGreater:
        return alpha > reference;
    default:
        return alpha != reference;
    }
}

/// What a texture takes of the build's budget. A pack's pictures can be far larger than the
/// game's, and must not use it up.
std::size_t cost_of(const std::vector<std::uint32_t>& pixels) {
    // In bytes, reached at 65,536 texels: a 1024 by 1024 picture is charged 256 KiB and not 4 MiB.
    constexpr std::size_t kMost = 256 << 10;
    return sizeof(scene::Texture) + std::min(pixels.size() * sizeof pixels[0], kMost);
}

/// A picture without texels shows no holes and is opaque everywhere.
bool has_whole_picture(const scene::Texture& texture) {
    // Widened before multiplying, so that large sides cannot overflow 32 bits.
    const std::size_t area = std::size_t{texture.width} * texture.height;
    return area != 0 && texture.texels.pixels().size() >= area;
}

int texel_of(float coordinate, std::uint32_t size) {
    // Rounding down keeps negative coordinates outside: -0.01 of 64 texels is -0.64, which becomes
    // -1, where a plain cast would give 0.
    return saturate_cast(std::floor(coordinate * static_cast<float>(size)));
}

}  // namespace

ModelTextures ModelTextures::for_branch() const {
    // Sets that are already decoded keep their indices in the copy, and both go on spending from
    // the same context's budget.
    ModelTextures copy = *this;
    // The caller's list names textures of the main model.
    copy.clut_sets_ = nullptr;
    return copy;
}

bool ModelTextures::is_wanted(std::int32_t set) const {
    return context_->options.load_textures && set >= 0 &&
           set < std::ssize(context_->model.texture_sets);
}

// Does not check the index; callers must have passed `is_wanted` first.
ByteSpan ModelTextures::set_bytes(std::int32_t set) const {
    return slice(context_->model.data, context_->model.texture_sets[set]);
}

bool ModelTextures::is_foreign(std::int32_t set) const {
    return is_wanted(set) && !Tex1::is_tex1(set_bytes(set));
}

// `number` counts from 0 within the set. If a set starts at 10 and has 4 textures, number 2 gives
// 12 and number 4 gives -1.
std::int32_t ModelTextures::find(std::int32_t set, std::uint32_t number) {
    if (!is_wanted(set) || is_foreign(set)) {
        return -1;
    }
    if (!sets_.contains(set)) {
        sets_.emplace(set, decode_set(set));
    }
    const SetRange range = sets_.at(set);
    return number < range.count ? static_cast<std::int32_t>(range.first + number) : -1;
}

std::int32_t ModelTextures::named_by(const Draw& draw, const Packet& packet,
                                     const DecodedPacket& decoded) {
    // The packet stores the number plus one, hence the subtraction.
    return decoded.prim.tme && packet.names_texture()
               ? find(draw.texture_set, packet.texture_bits() - 1)
               : -1;
}

ModelTextures::SetRange ModelTextures::decode_set(std::int32_t set) {
    const Options& options = context_->options;
    const std::string prefix = "set" + std::to_string(set) + "_";
    // Taken before decoding, since the list may already hold other sets and copies; the set's own
    // textures follow from here without a gap.
    const auto first = static_cast<std::uint32_t>(textures_.size());
    ClutTextures clut;
    if (options.cache) {
        options.cache->texture_set(set_bytes(set), textures_, prefix, options.paint, &clut, true,
                                   options.computed_paint, options.livery, options.no_mips);
    } else {
        decode_texture_set(set_bytes(set), textures_, prefix, options.paint, &clut, true,
                           options.computed_paint, options.livery, options.no_mips);
    }
    for (std::size_t i = first; i < textures_.size(); ++i) {
        context_->budget.spend(cost_of(textures_[i].texels.pixels()));
    }
    for (const std::uint32_t index : clut.records()) {
        // The records count from the start of the set. An alpha entered here takes precedence, as
        // `min_alpha` then skips its scan of the texels.
        min_alpha_[first + index] = clut.min_alpha(index);
    }
    if (clut_sets_ && !clut.texture_records.empty()) {
        // Moves the tables out, so this must stay after the last use of `clut`.
        clut_sets_->push_back({first, std::move(clut)});
    }
    return {first, static_cast<std::uint32_t>(textures_.size()) - first};
}

// The first request scans the texels and later ones reuse the result. A picture without texels
// gives 255.
std::uint32_t ModelTextures::min_alpha(std::int32_t texture) {
    const auto [entry, added] = min_alpha_.try_emplace(texture, 255);
    if (added) {
        for (const std::uint32_t pixel : textures_[texture].texels.pixels()) {
            entry->second = std::min<std::uint32_t>(entry->second, rgba_alpha(pixel));
        }
    }
    return entry->second;
}

std::int32_t ModelTextures::add_copy(std::int32_t texture, const char* suffix,
                                     std::vector<std::uint32_t> pixels) {
    context_->budget.spend(cost_of(pixels));
    // Copied out by value before the list grows, because growing may move its elements.
    scene::Texture copy = textures_[texture];
    copy.name += suffix;
    copy.texels = scene::Texels(std::move(pixels));
    textures_.push_back(std::move(copy));
    return static_cast<std::int32_t>(textures_.size()) - 1;
}

std::int32_t ModelTextures::cut_copy(std::int32_t texture, std::uint8_t method,
                                     std::uint8_t reference) {
    // The entry starts out as the texture itself. If every texel passes the test, no copy is made
    // and the caller gets the original index back.
    const auto [entry, added] = cut_copies_.try_emplace({texture, method, reference}, texture);
    const auto passes = [&](std::uint32_t pixel) {
        return passes_test(to_console_scale(rgba_alpha(pixel)), method, reference);
    };
    if (added && !std::ranges::all_of(textures_[texture].texels.pixels(), passes)) {
        std::vector<std::uint32_t> pixels = textures_[texture].texels.pixels();
        for (std::uint32_t& pixel : pixels) {
            // Bakes the result of the test into the alpha, as fully opaque or fully transparent.
            pixel = with_alpha(pixel, passes(pixel) ? 255 : 0);
        }
        entry->second = add_copy(texture, "_cut", std::move(pixels));
        // Left for `finish`, because the colour cut depends on how the meshes wrap the texture,
        // which is not known yet.
        if (textures_.back().nearest) {
            cut_list_.push_back(entry->second);
        }
    }
    return entry->second;
}

// Keeps the alpha and turns the colour white. Nothing is remembered, so each call adds another
// texture.
std::int32_t ModelTextures::mask_copy(std::int32_t texture) {
    std::vector<std::uint32_t> pixels = textures_[texture].texels.pixels();
    for (std::uint32_t& pixel : pixels) {
        pixel |= kRgbMask;
    }
    return add_copy(texture, "_mask", std::move(pixels));
}

/// A summed-area table, with a row and a column of zeros in front.
const std::vector<std::uint32_t>& ModelTextures::transparent_sums(std::int32_t texture) {
    std::vector<std::uint32_t>& sums = transparent_sums_[texture];
    // A finished table has at least one cell, even for an empty picture, so an empty one has not
    // been built yet.
    if (!sums.empty()) {
        return sums;
    }
    const scene::Texture& source = textures_[texture];
    const std::size_t stride = source.width + 1;
    sums.resize(stride * (source.height + 1));
    for (std::size_t y = 0; y < source.height; ++y) {
        std::uint32_t in_row = 0;
        for (std::size_t x = 0; x < source.width; ++x) {
            in_row += rgba_alpha(source.texels.pixels()[y * source.width + x]) == 0;
            // Holds the number of fully transparent texels from the top left corner through (x,
            // y): the count above plus this row's so far.
            sums[(y + 1) * stride + x + 1] = sums[y * stride + x + 1] + in_row;
        }
    }
    return sums;
}

// Tests the rectangle around the three coordinates, so a hole beside the triangle can count too. A
// false answer does mean that the triangle has none.
bool ModelTextures::transparent_in(std::int32_t texture, const std::array<scene::Float2, 3>& uvs) {
    const scene::Texture& source = textures_[texture];
    if (!has_whole_picture(source)) {
        return false;
    }
    const auto span = [&](int axis, std::uint32_t size) {
        return std::minmax({texel_of(uvs[0][axis], size), texel_of(uvs[1][axis], size),
                            texel_of(uvs[2][axis], size)});
    };
    const auto [left, right] = span(0, source.width);
    const auto [top, bottom] = span(1, source.height);
    // The table does not cover repeats, so coordinates that leave the picture are taken to meet a
    // hole. Exactly 1.0 is already outside: of 64 texels it gives 64.
    if (left < 0 || top < 0 || right >= static_cast<int>(source.width) ||
        bottom >= static_cast<int>(source.height)) {
        return true;
    }
    const std::vector<std::uint32_t>& sums = transparent_sums(texture);
    const auto before = [&](std::size_t x, std::size_t y) {
        return sums[y * (source.width + 1) + x];
    };
    // The rectangle's count is the first sum minus the second. With 9 + 2 against 4 + 3 it holds 4
    // transparent texels; comparing sums avoids unsigned subtraction.
    return before(right + 1, bottom + 1) + before(left, top) !=
           before(left, bottom + 1) + before(right + 1, top);
}

std::uint32_t ModelTextures::alpha_at(std::int32_t texture, scene::Float2 uv) const {
    if (texture < 0) {
        return 255;
    }
    const scene::Texture& source = textures_[texture];
    if (!has_whole_picture(source)) {
        return 255;
    }
    // Coordinates outside the picture wrap round; the check above has ruled out sides of length
    // zero.
    const std::size_t x = wrap_index(texel_of(uv[0], source.width), source.width);
    const std::size_t y = wrap_index(texel_of(uv[1], source.height), source.height);
    return rgba_alpha(source.texels.pixels()[y * source.width + x]);
}

void ModelTextures::note_wraps(const scene::Mesh& mesh) {
    for (const scene::Primitive& primitive : mesh.primitives) {
        if (primitive.texture >= 0 && primitive.environment.kind == 0 &&
            !primitive.has(scene::kEnvironmentMap)) {
            // One primitive without the clamp is enough to mark the axis as wrapping, and later
            // ones cannot clear it.
            wraps_[primitive.texture][0] |= !primitive.has(scene::kClampU);
            wraps_[primitive.texture][1] |= !primitive.has(scene::kClampV);
        }
    }
}

std::vector<scene::Texture> ModelTextures::finish() {
    for (const std::int32_t index : cut_list_) {
        scene::Texture& texture = textures_[index];
        // An axis counts as wrapping when a noted primitive repeats it and the texture does not
        // clamp it itself.
        const bool wrap_u = wraps_[index][0] && !texture.clamp_u;
        const bool wrap_v = wraps_[index][1] && !texture.clamp_v;
        if (BuildCache* cache = context_->options.cache) {
            cache->colour_cut(texture, wrap_u, wrap_v);
        } else {
            colour_cut_texels(texture, wrap_u, wrap_v);
        }
    }
    // A member is not moved implicitly on return. The list is given up here, so indices can no
    // longer be looked up through this object.
    return std::move(textures_);
}

}  // namespace trov::zvm1
