/*
 * Turns the nodes collected while a layer was written into its part of the scene tree, and keeps
 * in extras what plain glTF has no place for. close_layer adds the colour animation node, arranges
 * mesh nodes by level of detail and, when layers have nodes, hangs everything under one node with
 * a record per texture. write_blobs adds a single root node holding the blobs as base64. Both need
 * the materials and meshes to be finished, and both must run before the document text is
 * assembled.
 */
#include <string>

#include "core/bytes/base64.h"
#include "model/gltf/export/export_state.h"
#include "model/gltf/json_text.h"
#include "model/gltf/render_state.h"
#include "video/png.h"

namespace trov::gltf {
namespace {

void add_colour_node(ExportState& state) {
    const std::vector<zvm1::ClutSet>* sets = state.layer.layer->clut_sets;
    if (!sets || sets->empty()) {
        return;
    }
    std::string body = "\"name\":\"color animations\",\"translation\":[0,-20,0]";
    // The key is left out when there are no children, as glTF forbids an empty "children" array.
    if (!state.layer.colour_children.empty()) {
        body += ",\"children\":[" + join(state.layer.colour_children) + "]";
    }
    body += ",\"extras\":{\"trov\":{\"colorAnimations\":true}}";
    state.layer.extra_children.push_back(state.nodes.add_node(body));
}

// When all levels are exported, each gets a "LOD n" parent node; when one level was asked for, its
// mesh nodes are returned without a parent.
std::vector<std::int32_t> lod_children(ExportState& state) {
    std::vector<std::int32_t> children;
    for (const auto& [lod, nodes] : state.layer.lod_nodes) {
        if (state.options.lod < 0) {
            children.push_back(state.nodes.add_node("\"name\":\"LOD " + std::to_string(lod) +
                                                    "\",\"children\":[" + join(nodes) + "]"));
        } else {
            children.insert(children.end(), nodes.begin(), nodes.end());
        }
    }
    return children;
}

/// Whether a material shows the texture itself or its brightened copy.
bool shown_by_material(const ExportState& state, std::size_t i) {
    // used_textures is filled by add_material, so the answer is right only once all of the layer's
    // materials have been added.
    const auto own = static_cast<std::int32_t>(state.layer.first_texture_index + i);
    if (state.used_textures.contains(own)) {
        return true;
    }
    const auto copy = state.layer.seen_copies.find(static_cast<std::int32_t>(i));
    return copy != state.layer.seen_copies.end() && copy->second >= 0 &&
           state.used_textures.contains(copy->second);
}

std::string texture_record(const ExportState& state, std::size_t i) {
    const scene::Texture& texture = state.model().textures[i];
    std::string out =
        "{\"name\":" + quoted(texture.name) + ",\"image\":" + quoted(state.layer.image_names[i]);
    const auto copy = state.layer.seen_copies.find(static_cast<std::int32_t>(i));
    // An entry of -1 records that a copy was refused, so finding the key is not enough.
    if (copy != state.layer.seen_copies.end() && copy->second >= 0) {
        out += ",\"seen\":" + quoted(state.layer.seen_names[i]) +
               ",\"texelScale\":" + number(gltf_state::kTexelScale);
    }
    out += texture.clamp_u ? ",\"clampU\":true" : "";
    out += texture.clamp_v ? ",\"clampV\":true" : "";
    out += texture.nearest ? ",\"nearest\":true" : "";
    out += texture.no_mips ? ",\"noMips\":true" : "";
    if (is_empty_texture(texture)) {
        out += ",\"empty\":true";
    } else if (!shown_by_material(state, i)) {
        // No material points at this texture, so its pixels travel in the record and survive a
        // tool that discards unused images.
        const Bytes png = video::encode_png(texture.width, texture.height, texture.texels.pixels());
        out += ",\"png\":\"" + base64_encode(png) + "\"";
    }
    return out + "}";
}

}  // namespace

void close_layer(ExportState& state) {
    add_colour_node(state);
    std::vector<std::int32_t> children = lod_children(state);
    // Plain assignment loses nothing: this path is taken only for a single layer, and write_blobs
    // appends afterwards.
    if (!state.layer_nodes) {
        state.root_nodes = children;
        return;
    }
    children.insert(children.end(), state.layer.extra_children.begin(),
                    state.layer.extra_children.end());
    std::string records;
    for (std::size_t i = 0; i < state.model().textures.size(); ++i) {
        records += (i == 0 ? "" : ",") + texture_record(state, i);
    }
    const GlbLayer& layer = *state.layer.layer;
    std::string body = "\"name\":" + quoted(layer.name);
    if (!children.empty()) {
        body += ",\"children\":[" + join(children) + "]";
    }
    // layer_extras is pasted straight after the texture list, so it must be empty or begin with a
    // comma.
    body += ",\"extras\":{\"trov\":{\"layer\":" + quoted(layer.name) +
            ",\"model\":" + quoted(layer.model->name) +
            ",\"firstTexture\":" + std::to_string(state.layer.first_texture_index) +
            ",\"textures\":[" + records + "]" + state.layer.layer_extras;
    // Inserted unquoted, so the text has to be a complete JSON value.
    if (!layer.native.empty()) {
        body += ",\"native\":" + layer.native;
    }
    // Closes "trov" and "extras"; the node's own braces are not part of the body.
    body += "}}";
    state.root_nodes.push_back(state.nodes.add_node(body));
}

// All blobs share one node, and an empty list adds none. Base64 makes the data a third larger: 3
// bytes become 4 characters.
void write_blobs(ExportState& state, const std::vector<GlbBlob>& blobs) {
    if (blobs.empty()) {
        return;
    }
    std::string list;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        list += (i == 0 ? "{\"name\":" : ",{\"name\":") + quoted(blobs[i].name) + ",\"data\":\"" +
                base64_encode(blobs[i].data) + "\"}";
    }
    state.root_nodes.push_back(state.nodes.add_node(
        "\"name\":\"course data\",\"extras\":{\"trov\":{\"blobs\":[" + list + "]}}"));
}

}  // namespace trov::gltf
