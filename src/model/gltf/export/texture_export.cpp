/*
 * Adds textures to the glTF document as embedded PNG images, building the JSON lists for images,
 * samplers and textures as text in the shared ExportState. Each added texture gets its own image,
 * while samplers are shared between textures with equal settings. The counters in the state double
 * as the index of the next entry, so a list and its counter have to grow together.
 */
#include <string>

#include "model/gltf/export/export_state.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/json_text.h"
#include "video/png.h"

namespace trov::gltf {
namespace {

// Dots become underscores, and a replaced picture is marked with " seen". A name already taken
// gets a number from 2 up: "wall.a" becomes "wall_a", then "wall_a (2)". An unnamed texture uses
// image_count, so this must run before that counter moves on.
std::string unique_image_name(ExportState& state, const scene::Texture& texture, bool seen) {
    std::string name =
        texture.name.empty() ? "tex" + std::to_string(state.image_count) : texture.name;
    for (char& c : name) {
        if (c == '.') {
            c = '_';
        }
    }
    if (seen) {
        name += " seen";
    }
    std::string chosen = name;
    for (int n = 2; state.image_names_used.contains(chosen); ++n) {
        chosen = name + " (" + std::to_string(n) + ")";
    }
    state.image_names_used.insert(chosen);
    return chosen;
}

std::int32_t sampler_for(ExportState& state, const scene::Texture& texture) {
    // Four flags make the key, so at most 16 samplers exist; clamp_u with nearest gives 1 + 4 = 5.
    // A new setting that affects the JSON below needs its own bit, or textures that differ in it
    // would share a sampler.
    const std::uint32_t key = (texture.clamp_u ? 1u : 0u) | (texture.clamp_v ? 2u : 0u) |
                              (texture.nearest ? 4u : 0u) | (texture.no_mips ? 8u : 0u);
    if (const auto found = state.sampler_indices.find(key); found != state.sampler_indices.end()) {
        return found->second;
    }
    const int min_filter = texture.no_mips
                               ? (texture.nearest ? kNearest : kLinear)
                               : (texture.nearest ? kNearestMipmapLinear : kLinearMipmapLinear);
    if (state.sampler_count != 0) {
        state.sampler_list += ',';
    }
    state.sampler_list += "{\"magFilter\":" + std::to_string(texture.nearest ? kNearest : kLinear) +
                          ",\"minFilter\":" + std::to_string(min_filter) +
                          ",\"wrapS\":" + std::to_string(texture.clamp_u ? kClampToEdge : kRepeat) +
                          ",\"wrapT\":" + std::to_string(texture.clamp_v ? kClampToEdge : kRepeat) +
                          "}";
    state.sampler_indices.emplace(key, state.sampler_count);
    return state.sampler_count++;
}

}  // namespace

// The block is tested before the pixels are asked for, and the product is taken in std::size_t so
// large sizes do not wrap. More pixels than needed is not empty.
bool is_empty_texture(const scene::Texture& texture) {
    return texture.width == 0 || texture.height == 0 || !texture.texels.block() ||
           texture.texels.pixels().size() < std::size_t{texture.width} * texture.height;
}

// Returns the new texture's index. An empty texture still gets an entry, a 1 x 1 image of value 0
// marked in its extras, and any replacement is then ignored. A replacement is encoded at the
// texture's own width and height, so it must have that many pixels. `extra` is pasted inside the
// texture object and has to start with a comma unless it is empty.
std::int32_t add_texture(ExportState& state, const scene::Texture& texture,
                         const std::vector<std::uint32_t>* replacement, const std::string& extra) {
    const bool empty = is_empty_texture(texture);
    const Bytes png = empty
                          ? video::encode_png(1, 1, std::vector<std::uint32_t>{0})
                          : video::encode_png(texture.width, texture.height,
                                              replacement ? *replacement : texture.texels.pixels());
    const int view = state.writer.view(png.data(), png.size(), 0);
    state.current_image_name = unique_image_name(state, texture, replacement != nullptr);

    if (state.image_count != 0) {
        state.image_list += ',';
    }
    state.image_list += "{\"name\":" + quoted(state.current_image_name) +
                        ",\"bufferView\":" + std::to_string(view) + ",\"mimeType\":\"image/png\"" +
                        (empty ? ",\"extras\":{\"trov\":{\"empty\":true}}" : "") + "}";

    const std::int32_t sampler = sampler_for(state, texture);
    if (state.texture_count != 0) {
        state.texture_list += ',';
    }
    state.texture_list += "{\"source\":" + std::to_string(state.image_count) +
                          ",\"sampler\":" + std::to_string(sampler) + extra + "}";
    ++state.image_count;
    return state.texture_count++;
}

}  // namespace trov::gltf
