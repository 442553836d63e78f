/*
 * Exports a layer's palette animations twice: as data in the layer's extras, and as a picture of
 * each on an unlit quad. For one animation the data is written first, then the texture, material,
 * mesh and node, in that order because each needs the index of the one before. The quads stand
 * side by side along x, and their nodes are collected in the layer state. Indices come from counts
 * in the shared export state, so an element's text and its count must grow together.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "core/bytes/base64.h"
#include "model/gltf/export/export_state.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/json_text.h"

namespace trov::gltf {
namespace {

/// Each texel of a colour picture is this wide on its quad.
constexpr float kTexelSize = 0.05f;
constexpr float kQuadGap = 0.25f;

template <typename T, std::size_t N>
std::string base64_of(const std::array<T, N>& values) {
    // Encodes the array's memory as it lies, so elements wider than a byte appear in the byte
    // order of the machine.
    return base64_encode({reinterpret_cast<const std::uint8_t*>(values.data()), N * sizeof(T)});
}

std::string animation_json(const Tex1::ClutAnimation& animation) {
    std::vector<float> seconds;
    std::vector<std::string> sources;
    for (const Tex1::ClutAnimation::Frame& frame : animation.frames) {
        // The duration holds the bit pattern of a float, so its bytes are copied; a cast would
        // convert the number instead. The bits 0x3F800000 become 1 second.
        float value = 0;
        std::memcpy(&value, &frame.duration, sizeof value);
        seconds.push_back(value);
        sources.push_back(std::to_string(frame.colors_offset));
    }
    std::string out = "{\"group\":" + std::to_string(animation.signal) +
                      ",\"mode\":" + std::to_string(animation.mode) +
                      ",\"words\":" + std::to_string(animation.entries) +
                      ",\"target\":" + std::to_string(animation.entry_offset) +
                      ",\"seconds\":" + list(seconds.data(), static_cast<int>(seconds.size())) +
                      ",\"sources\":[";
    // Sources are in frame order like the seconds, so position i in both lists belongs to the same
    // frame.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        out += (i == 0 ? "" : ",") + sources[i];
    }
    return out + "]}";
}

std::string record_json(const ClutTextures::Record& record) {
    return "{\"texture\":" + std::to_string(record.index) +
           ",\"width\":" + std::to_string(record.width) +
           ",\"height\":" + std::to_string(record.height) +
           ",\"tcc\":" + (record.tcc != 0 ? "true" : "false") +
           ",\"cpsm\":" + std::to_string(record.cpsm) + ",\"texels\":\"" +
           base64_encode(record.indices) + "\",\"palette\":\"" + base64_of(record.palette) +
           "\",\"source\":\"" + base64_of(record.tags) + "\"}";
}

// Lays the colours out with a row per frame and a column per palette entry: 16 entries over 3
// frames make a picture 16 wide and 3 high.
scene::Texture colour_picture(const Tex1::ClutAnimation& animation, const std::string& name) {
    scene::Texture picture;
    picture.name = name;
    // At least one texel each way, so an animation without entries or frames still gives a valid
    // picture.
    picture.width = std::max<std::uint32_t>(animation.entries, 1);
    picture.height =
        std::max<std::uint32_t>(static_cast<std::uint32_t>(animation.frames.size()), 1);
    std::vector<std::uint32_t> pixels(std::size_t{picture.width} * picture.height, 0);
    // Copies no more than both sides hold. Missing colours stay 0, and surplus ones are left out.
    std::copy_n(animation.colors.begin(), std::min(pixels.size(), animation.colors.size()),
                pixels.begin());
    picture.texels = scene::Texels(std::move(pixels));
    picture.clamp_u = true;
    picture.clamp_v = true;
    // Nearest sampling without mipmaps shows each colour as a flat square, not blended with its
    // neighbours.
    picture.nearest = true;
    picture.no_mips = true;
    return picture;
}

class ColourSetsExport {
public:
    explicit ColourSetsExport(ExportState& state) : state_(state) {}

    void write(const std::vector<zvm1::ClutSet>& sets) {
        std::string& extras = state_.layer.layer_extras;
        // Begins with a comma, so the extras are a run of further members that must follow another
        // member of the same object.
        extras += ",\"colorSets\":[";
        for (std::size_t k = 0; k < sets.size(); ++k) {
            const zvm1::ClutSet& set = sets[k];
            extras += (k > 0 ? ",{" : "{");
            extras += "\"firstTexture\":" + std::to_string(static_cast<std::int32_t>(set.first)) +
                      ",\"animations\":[";
            const auto& animations = set.clut.player.animations;
            for (std::size_t j = 0; j < animations.size(); ++j) {
                extras += (j > 0 ? "," : "") + animation_json(animations[j]);
                write_picture(animations[j], k, j);
            }
            extras += "],\"records\":[";
            const auto& records = set.clut.texture_records;
            for (std::size_t r = 0; r < records.size(); ++r) {
                extras += (r > 0 ? "," : "") + record_json(records[r]);
            }
            extras += "]}";
        }
        extras += "]";
    }

private:
    void write_picture(const Tex1::ClutAnimation& animation, std::size_t set, std::size_t index) {
        const std::string name = state_.layer.layer->name + " colors " + std::to_string(set) + "." +
                                 std::to_string(index);
        const scene::Texture picture = colour_picture(animation, name);
        const std::int32_t texture = add_texture(state_, picture, nullptr, "");
        const std::int32_t material = write_material(texture);
        const std::int32_t mesh = write_quad(picture, name, material);
        // The set and animation numbers in the node's extras lead from the picture back to its
        // entry in "colorSets".
        const std::int32_t node = state_.nodes.add_node(
            "\"name\":" + quoted(name) + ",\"mesh\":" + std::to_string(mesh) +
            ",\"extras\":{\"trov\":{\"colors\":{\"set\":" + std::to_string(set) +
            ",\"animation\":" + std::to_string(index) + "}}}");
        state_.layer.colour_children.push_back(node);
    }

    std::int32_t write_material(std::int32_t texture) {
        // A glTF file must declare the extensions it uses; this records that the material below
        // needs one.
        state_.unlit_used = true;
        // The map's size serves as the next material index, so every material appended to the list
        // must also add a key. The key here includes the texture index, which keeps quads with
        // different textures apart.
        const auto index = static_cast<std::int32_t>(state_.material_indices.size());
        const std::string body =
            ",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":" +
            std::to_string(texture) +
            "},\"metallicFactor\":0,\"roughnessFactor\":1},\"doubleSided\":true,"
            "\"extensions\":{\"KHR_materials_unlit\":{}},\"extras\":{\"trov\":{\"colors\":true}}";
        if (index > 0) {
            state_.material_list += ',';
        }
        state_.material_list +=
            "{\"name\":" + quoted("colors_tex" + std::to_string(texture)) + body + "}";
        state_.material_indices.emplace(body, index);
        return index;
    }

    std::int32_t write_quad(const scene::Texture& picture, const std::string& name,
                            std::int32_t material) {
        // A picture 16 texels wide makes a quad of 0.8, and the next quad then starts 1.05 further
        // along.
        const float w = static_cast<float>(picture.width) * kTexelSize;
        const float h = static_cast<float>(picture.height) * kTexelSize;
        const float x0 = quad_x_;
        const float x1 = x0 + w;
        const float positions[12] = {x0, 0, 0, x1, 0, 0, x1, h, 0, x0, h, 0};
        // In glTF v runs downwards from the top of the picture, so the lower corners get 1 and the
        // first frame appears at the top.
        const float uvs[8] = {0, 1, 1, 1, 1, 0, 0, 0};
        // Two triangles along the diagonal from corner 0 to corner 2, both counter-clockwise when
        // seen from +z.
        const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
        // glTF requires bounds for positions, and for this upright rectangle two opposite corners
        // are the exact ones.
        const float low[3] = {x0, 0, 0};
        const float high[3] = {x1, h, 0};
        Writer& writer = state_.writer;
        const int p =
            writer.accessor(writer.view(positions, sizeof positions, kArrayBuffer), kFloat, 4,
                            "VEC3", ",\"min\":" + list(low, 3) + ",\"max\":" + list(high, 3));
        const int u =
            writer.accessor(writer.view(uvs, sizeof uvs, kArrayBuffer), kFloat, 4, "VEC2", "");
        const int i = writer.accessor(writer.view(indices, sizeof indices, kElementArrayBuffer),
                                      kUnsignedInt, 6, "SCALAR", "");
        if (state_.mesh_count != 0) {
            state_.meshes += ',';
        }
        state_.meshes += "{\"name\":" + quoted(name) +
                         ",\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(p) +
                         ",\"TEXCOORD_0\":" + std::to_string(u) +
                         "},\"indices\":" + std::to_string(i) +
                         ",\"material\":" + std::to_string(material) + "}]}";
        quad_x_ = quad_x_ + (w + kQuadGap);
        // Returns the index of the mesh just appended and counts it in the same step; the comma
        // test above relies on that count.
        return state_.mesh_count++;
    }

    ExportState& state_;
    // The left edge of the next quad. It runs on across all sets of one export and starts at 0
    // again with a new object.
    float quad_x_ = 0;
};

}  // namespace

void write_colour_sets(ExportState& state) {
    const std::vector<zvm1::ClutSet>* sets = state.layer.layer->clut_sets;
    // A layer without palette animations gets no "colorSets" member at all, rather than an empty
    // list.
    if (!sets || sets->empty()) {
        return;
    }
    ColourSetsExport(state).write(*sets);
}

}  // namespace trov::gltf
