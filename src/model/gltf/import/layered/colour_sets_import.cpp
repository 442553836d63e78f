/*
 * Rebuilds a layer's colour-animated texture sets from its "trov" extras. The colours of the
 * animations travel as ordinary glTF pictures on child nodes, so these are gathered first into a
 * map keyed by set and animation number. Each set then reads its animations, which need those
 * pictures, and after them its records, whose tags are checked against the animations. A mismatch
 * throws FormatError instead of yielding a partial set.
 */
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "core/bytes/base64.h"
#include "core/bytes/format_error.h"
#include "model/gltf/import/layered/layer_import.h"
#include "model/gltf/json_reading.h"

namespace trov::gltf {
namespace {

using Kind = json::Value::Kind;

constexpr std::uint32_t kMaxWords = 256;
constexpr std::size_t kTableBytes = 256 * 4;
constexpr const char* kBadPicture =
    "glTF: a color animation's picture is missing or the wrong size";
constexpr const char* kBadTexture = "glTF: a color animation's texture is malformed";

using PictureKey = std::pair<std::int32_t, std::int32_t>;

// Pictures are found through node, mesh, first primitive, material and base colour texture.
// Children lacking the "colors" object, a mesh or a texture number are passed over; the gap shows
// later, when the animation finds no picture.
std::map<PictureKey, scene::Texture> colour_pictures(const LayerImport& import,
                                                     const json::Value& layer_node) {
    std::map<PictureKey, scene::Texture> pictures;
    const json::Value& document = import.document();
    const json::Value* node = flagged_child(document, layer_node, "colorAnimations");
    if (!node) {
        return pictures;
    }
    for (const json::Value& child : (*node)["children"].items) {
        const json::Value& q = entry(document["nodes"], integer_of(child));
        const json::Value& colors = q["extras"]["trov"]["colors"];
        if (colors.kind != Kind::object || !q.has("mesh")) {
            continue;
        }
        const json::Value& mesh = entry(document["meshes"], integer_of(q["mesh"]));
        const json::Value& material =
            entry(document["materials"], integer_of(mesh["primitives"][0]["material"], -1));
        const json::Value& k = material["pbrMetallicRoughness"]["baseColorTexture"]["index"];
        if (k.kind != Kind::number || integer_of(k, -1) < 0) {
            continue;
        }
        // A missing number becomes -1, a key that is never looked up, since the lookups count from
        // 0. Of two nodes with the same key, the later one wins.
        pictures[{integer_of(colors["set"], -1), integer_of(colors["animation"], -1)}] =
            import.gltf_texture(integer_of(k));
    }
    return pictures;
}

// `picture` may be null, which is refused together with the size checks below.
Tex1::ClutAnimation animation_of(const json::Value& j, const scene::Texture* picture) {
    Tex1::ClutAnimation a;
    a.signal = static_cast<std::uint16_t>(integer_of(j["group"]));
    a.mode = static_cast<std::uint16_t>(integer_of(j["mode"]));
    a.entries = static_cast<std::uint32_t>(integer_of(j["words"]));
    a.entry_offset = static_cast<std::uint32_t>(integer_of(j["target"]));
    const json::Value& seconds = j["seconds"];
    for (std::size_t i = 0; i < seconds.items.size(); ++i) {
        const float value = float_of(seconds.items[i]);
        Tex1::ClutAnimation::Frame frame;
        // The seconds are stored as the bit pattern of a float, not converted to a whole number:
        // 1.0 goes in as 0x3F800000.
        std::memcpy(&frame.duration, &value, sizeof value);
        frame.colors_offset = static_cast<std::uint32_t>(integer_of(j["sources"][i]));
        a.frames.push_back(frame);
    }
    // The picture has one column per entry and one row per frame, so 16 entries over 3 frames need
    // exactly 16 x 3. A negative "words" has become a huge unsigned number by now and fails the
    // upper limit.
    const bool fits = picture && !a.frames.empty() && a.entries >= 1 && a.entries <= kMaxWords &&
                      picture->width == a.entries && picture->height == a.frames.size();
    if (!fits) {
        throw FormatError(kBadPicture);
    }
    a.colors = picture->texels.pixels();
    return a;
}

Bytes strict_base64(const json::Value& value) {
    const std::string text = text_of(value);
    auto bytes = base64_decode(std::string_view(text).substr(0, text.find('=')));
    if (!bytes) {
        throw FormatError(kBadTexture);
    }
    return std::move(*bytes);
}

// `T` must be a four-byte type that can be copied bytewise, as the 1024 decoded bytes are copied
// straight over 256 elements.
template <typename T>
std::array<T, 256> table_of(const json::Value& value) {
    const Bytes bytes = strict_base64(value);
    if (bytes.size() != kTableBytes) {
        throw FormatError(kBadTexture);
    }
    std::array<T, 256> out{};
    std::memcpy(out.data(), bytes.data(), kTableBytes);
    return out;
}

ClutTextures::Record record_of(const json::Value& rc,
                               const std::vector<Tex1::ClutAnimation>& animations) {
    ClutTextures::Record r;
    r.index = static_cast<std::uint32_t>(integer_of(rc["texture"]));
    r.width = static_cast<std::uint32_t>(integer_of(rc["width"]));
    r.height = static_cast<std::uint32_t>(integer_of(rc["height"]));
    r.cpsm = static_cast<std::uint32_t>(integer_of(rc["cpsm"]));
    r.tcc = flag_of(rc["tcc"]) ? 1 : 0;
    r.indices = strict_base64(rc["texels"]);
    // The product is formed in 64 bits; in 32 bits 65536 x 65536 would wrap to 0 and match an
    // empty index list.
    if (r.indices.size() != std::uint64_t{r.width} * r.height) {
        throw FormatError(kBadTexture);
    }
    r.palette = table_of<std::uint32_t>(rc["palette"]);
    r.tags = table_of<std::int32_t>(rc["source"]);
    for (const std::int32_t tag : r.tags) {
        // Negative tags refer to no animation and are kept unchecked.
        if (tag < 0) {
            continue;
        }
        // The upper half of a tag is the animation and the lower half the entry in it: 0x00020005
        // means animation 2, entry 5, so the set needs at least three animations and the third
        // more than five entries.
        const auto animation = static_cast<std::size_t>(tag >> 16);
        if (animation >= animations.size() ||
            static_cast<std::uint32_t>(tag & 0xFFFF) >= animations[animation].entries) {
            throw FormatError(kBadTexture);
        }
    }
    return r;
}

}  // namespace

void read_colour_sets(LayerImport& import, const json::Value& layer_node,
                      std::vector<zvm1::ClutSet>& sets) {
    const json::Value& list = layer_node["extras"]["trov"]["colorSets"];
    // Returning here saves a layer without sets from having its pictures decoded.
    if (entry_count(list) == 0) {
        return;
    }
    const std::map<PictureKey, scene::Texture> pictures = colour_pictures(import, layer_node);
    for (std::size_t g = 0; g < list.items.size(); ++g) {
        const json::Value& set = list.items[g];
        std::vector<Tex1::ClutAnimation> animations;
        for (std::size_t j = 0; j < set["animations"].items.size(); ++j) {
            // The keys are positions in the file's own lists, so they do not depend on what `sets`
            // already holds.
            const auto found =
                pictures.find({static_cast<std::int32_t>(g), static_cast<std::int32_t>(j)});
            animations.push_back(animation_of(set["animations"].items[j],
                                              found == pictures.end() ? nullptr : &found->second));
        }
        std::vector<ClutTextures::Record> records;
        for (const json::Value& rc : set["records"].items) {
            records.push_back(record_of(rc, animations));
        }
        zvm1::ClutSet out;
        out.first = static_cast<std::uint32_t>(integer_of(set["firstTexture"]));
        // The records must be finished before this line, because their checks read `animations`,
        // which is moved away here.
        out.clut = ClutTextures(std::move(animations), std::move(records));
        sets.push_back(std::move(out));
    }
}

}  // namespace trov::gltf
