/*
 * Fills the model's texture list for a layer and records which glTF texture or image name leads to
 * which entry. read_textures chooses the source: the layer's own table, a range of the document's
 * textures, or, without a layer node, the document's list. texture_index later searches the maps
 * filled here, so textures have to be read before the meshes whose materials refer to them.
 */
#include <optional>

#include "core/bytes/base64.h"
#include "core/bytes/format_error.h"
#include "model/gltf/import/layered/layer_import.h"
#include "model/gltf/import/texture_reading.h"
#include "model/gltf/json_reading.h"
#include "video/png.h"

namespace trov::gltf {
namespace {

using Kind = json::Value::Kind;

/// Base64 up to the first "="; nothing for any other character outside the alphabet.
std::optional<Bytes> decode_until_padding(const std::string& text) {
    // Without a "=" find returns npos and substr keeps the whole text; "QUI=" is decoded as "QUI".
    return base64_decode(std::string_view(text).substr(0, text.find('=')));
}

void set_pixels(scene::Texture& texture, video::PngImage picture) {
    texture.width = picture.width;
    texture.height = picture.height;
    texture.texels = scene::Texels(std::move(picture.pixels));
}

// emplace keeps the existing entry, so when several images have the same name the first one is
// found.
std::map<std::string, std::int32_t> images_by_name(const json::Value& images) {
    std::map<std::string, std::int32_t> out;
    for (std::size_t i = 0; i < images.items.size(); ++i) {
        out.emplace(text_of(images.items[i]["name"]), static_cast<std::int32_t>(i));
    }
    return out;
}

}  // namespace

// Leaves the texture without new pixels when the image is flagged empty or is not stored in a
// buffer view, as with one given by URI.
void LayerImport::read_image(const json::Value& image, scene::Texture& texture, float scale) const {
    if (flag_of(image["extras"]["trov"]["empty"]) || !image.has("bufferView")) {
        return;
    }
    set_pixels(texture, video::decode_png(glb_.view(integer_of(image["bufferView"])), max_side_));
    // Works on the decoded texels, so it has to follow set_pixels.
    unscale(texture, scale);
}

// The name comes from the image, not from the glTF texture, which matches how texture_index looks
// up layer textures.
scene::Texture LayerImport::gltf_texture(std::int32_t k) const {
    const json::Value& texture = entry(document()["textures"], k);
    const json::Value& image = entry(document()["images"], integer_of(texture["source"], -1));
    scene::Texture out;
    out.name = text_of(image["name"]);
    read_sampler(entry(document()["samplers"], integer_of(texture["sampler"], -1)), out);
    read_image(image, out, float_of(texture["extras"]["trov"]["texelScale"], 1));
    return out;
}

// Appends one texture per record, even when no pixels are found, because a record's position in
// the table is the index that gets stored. That holds only if model.textures is empty at the
// start.
void LayerImport::read_layer_table(const json::Value& table, scene::Model& model) {
    const json::Value& images = document()["images"];
    const std::map<std::string, std::int32_t> by_name = images_by_name(images);
    for (std::size_t i = 0; i < table.items.size(); ++i) {
        const json::Value& record = table.items[i];
        scene::Texture texture;
        texture.name = text_of(record["name"]);
        texture.clamp_u = flag_of(record["clampU"]);
        texture.clamp_v = flag_of(record["clampV"]);
        texture.nearest = flag_of(record["nearest"]);
        texture.no_mips = flag_of(record["noMips"]);
        const auto index = static_cast<std::int32_t>(i);
        const std::string image = text_of(record["image"]);
        const std::string seen = text_of(record["seen"]);
        // Both names lead to this record, so a material finds it through the original image or
        // through the copy made for display. A later record with the same name takes the entry
        // over.
        layer_texture_by_image_[image] = index;
        if (record.has("seen")) {
            layer_texture_by_image_[seen] = index;
        }
        if (flag_of(record["empty"])) {
            // No pixels.
        } else if (const auto own = by_name.find(image); own != by_name.end()) {
            // The record's own image is read at scale 1; only the "seen" image below has the
            // record's texelScale undone. Pixels embedded in the record are the last resort.
            read_image(images[static_cast<std::size_t>(own->second)], texture, 1);
        } else if (const auto copy = by_name.find(seen);
                   record.has("seen") && copy != by_name.end()) {
            read_image(images[static_cast<std::size_t>(copy->second)], texture,
                       float_of(record["texelScale"], 1));
        } else if (const auto png = decode_until_padding(text_of(record["png"]));
                   png && !png->empty()) {
            set_pixels(texture, video::decode_png(*png, max_side_));
        }
        model.textures.push_back(std::move(texture));
    }
}

void LayerImport::read_textures(const json::Value* layer_node, scene::Model& model) {
    const json::Value& all = document()["textures"];
    if (layer_node) {
        const json::Value& trov = (*layer_node)["extras"]["trov"];
        if (trov["textures"].kind == Kind::array) {
            read_layer_table(trov["textures"], model);
            return;
        }
        const std::int64_t first = integer_of(trov["firstTexture"]);
        // "textures" is a number here, and a negative one counts as zero.
        const std::int64_t count = std::max(integer_of(trov["textures"]), 0);
        const bool outside =
            first < 0 || first + count > static_cast<std::int64_t>(entry_count(all));
        if (count > 0 && outside) {
            throw FormatError("glTF: index out of range");
        }
        for (std::int64_t m = 0; m < count; ++m) {
            model.textures.push_back(gltf_texture(static_cast<std::int32_t>(first + m)));
            // Maps document numbering to layer numbering: with first 3, glTF texture 3 becomes
            // entry 0 and texture 4 becomes entry 1.
            texture_by_gltf_index_[static_cast<std::int32_t>(first + m)] =
                static_cast<std::int32_t>(m);
        }
        return;
    }
    std::int32_t m = 0;
    for (const json::Value& texture : all.items) {
        if (!texture["extras"]["trov"].has("texelScale")) {
            model.textures.push_back(gltf_texture(m));
            texture_by_gltf_index_[m] = m;
            ++m;
        }
    }
}

}  // namespace trov::gltf
