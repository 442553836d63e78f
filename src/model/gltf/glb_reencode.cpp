/*
 * Rebuilds a GLB around freshly encoded pictures. The images are first all turned into new PNGs
 * from the untouched binary buffer, then the old ranges are zeroed in place, and the new pictures
 * are appended behind the existing data with views of their own. Because nothing already in the
 * buffer moves, the offsets of meshes and other views stay valid. The buffer size is written after
 * the last padding, and the container is assembled from the final JSON and buffer.
 */
#include "model/gltf/glb_reencode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/bytes/byte_writer.h"
#include "model/gltf/gl_codes.h"
#include "model/gltf/glb.h"
#include "model/gltf/json_reading.h"
#include "video/png.h"

namespace trov {
namespace {

using gltf::kBinChunk;
using gltf::kJsonChunk;
using gltf::kMagic;

using Kind = json::Value::Kind;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

using Range = std::pair<std::size_t, std::size_t>;

/// A non-negative number within the 32-bit range, as an index.
std::optional<std::size_t> index_of(const json::Value& value) {
    const std::int32_t index = gltf::integer_of(value, -1);
    if (value.kind != Kind::number || index < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

// A flag per buffer view, true when some accessor names it. Missing or out-of-range view numbers
// are skipped, so the result has exactly `view_count` entries.
std::vector<bool> views_read_by_accessors(const json::Value& document, std::size_t view_count) {
    std::vector<bool> used(view_count, false);
    for (const json::Value& accessor : document["accessors"].items) {
        const json::Value& view = accessor["bufferView"];
        if (const auto v = index_of(view); v && *v < view_count) {
            used[*v] = true;
        }
    }
    return used;
}

/// The image's new picture, and the range of its old one when nothing else reads it.
Bytes new_picture(const json::Value& document, const json::Value& image, const Bytes& bin,
                  const std::vector<bool>& used, std::uint32_t max_side,
                  std::vector<Range>& dropped) {
    const Bytes white = video::encode_png(1, 1, std::vector<std::uint32_t>{kWhite});
    const auto v = index_of(image["bufferView"]);
    // An image with no usable view number, such as one with only a "uri", becomes white and adds
    // nothing to `dropped`.
    if (!image.has("bufferView") || !v || *v >= used.size()) {
        return white;
    }
    const json::Value& view = gltf::entry(document["bufferViews"], static_cast<int>(*v));
    const json::Value& buffer = view["buffer"];
    // Only buffer 0 is held in `bin`; offsets into another buffer would select unrelated bytes. A
    // view with no buffer number is read as buffer 0.
    if (view.kind != Kind::object ||
        (buffer.kind == Kind::number && gltf::integer_of(buffer) != 0)) {
        return white;
    }
    const std::size_t offset = Glb::size_of(view["byteOffset"], bin.size(), "buffer view offset");
    // The length is measured against what is left after the offset: offset 100 in a buffer of 250
    // leaves at most 150 bytes. The span below relies on both values being in range.
    const std::size_t length =
        Glb::size_of(view["byteLength"], bin.size() - offset, "buffer view length");
    Bytes picture = white;
    const std::string mime = gltf::text_of(image["mimeType"]);
    // An absent type is tried as PNG. Other types keep the white picture, yet their old bytes can
    // still be dropped below.
    if (mime.empty() || mime == "image/png") {
        const ByteSpan old(bin.data() + offset, length);
        const video::PngImage decoded = video::decode_png(old, max_side);
        picture = video::encode_png(decoded.width, decoded.height, decoded.pixels);
    }
    // A view that an accessor reads too keeps its bytes, since zeroing them would destroy that
    // accessor's data.
    if (!used[*v]) {
        dropped.emplace_back(offset, length);
    }
    return picture;
}

void pad_to_four(Bytes& bin) {
    bin.resize((bin.size() + 3) / 4 * 4, 0);
}

// Returns the index of the new view, which is the count before the push; a document with no
// "bufferViews" gets the member and index 0.
std::size_t push_view(json::Value& document, std::size_t offset, std::size_t length) {
    json::Value view = json::Value::empty_object();
    view.set("buffer", json::Value::of_number(0));
    view.set("byteOffset", json::Value::of_number(static_cast<double>(offset)));
    view.set("byteLength", json::Value::of_number(static_cast<double>(length)));
    json::Value* views = document.member("bufferViews");
    if (!views) {
        document.set("bufferViews", json::Value{}).push(std::move(view));
        return 0;
    }
    const std::size_t index = gltf::entry_count(*views);
    views->push(std::move(view));
    return index;
}

// `pictures` must hold one entry per image in image order, because picture i is written to image
// i.
void embed_pictures(json::Value& document, Bytes& bin, std::vector<Bytes>& pictures) {
    json::Value* images = document.member("images");
    if (!images || pictures.empty()) {
        return;
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pad_to_four(bin);
        // The view takes the buffer's size as its offset, so it has to be made after the padding
        // and before the bytes go in. A buffer of 10 bytes is padded to 12, and the picture starts
        // at 12.
        const std::size_t view = push_view(document, bin.size(), pictures[i].size());
        bin.insert(bin.end(), pictures[i].begin(), pictures[i].end());
        // `push_view` can add a member to the document, so the image is looked up again here
        // instead of through a pointer taken before it.
        json::Value& image = *document.member("images")->item(i);
        // glTF lets an image have either "uri" or "bufferView", not both.
        image.erase("uri");
        image.set("bufferView", json::Value::of_number(static_cast<double>(view)));
        image.set("mimeType", json::Value::of_string("image/png"));
    }
}

void set_buffer_size(json::Value& document, std::size_t size) {
    json::Value buffer = json::Value::empty_object();
    buffer.set("byteLength", json::Value::of_number(static_cast<double>(size)));
    json::Value* buffers = document.member("buffers");
    // The first buffer is replaced whole, so an old "uri" goes as well; without one, buffer 0
    // means the file's binary chunk.
    if (buffers && buffers->item(0)) {
        *buffers->item(0) = std::move(buffer);
        return;
    }
    document.set("buffers", json::Value{}).push(std::move(buffer));
}

Bytes container(std::string text, const Bytes& bin) {
    text.resize((text.size() + 3) / 4 * 4, ' ');
    ByteWriter out;
    out.u32(kMagic);
    out.u32(2);
    // 28 is the 12-byte file header plus two 8-byte chunk headers. Text of 10 bytes padded to 12
    // and a buffer of 8 give 28 + 12 + 8 = 48. `bin` must arrive already padded to four.
    out.u32(static_cast<std::uint32_t>(28 + text.size() + bin.size()));
    out.u32(static_cast<std::uint32_t>(text.size()));
    out.u32(kJsonChunk);
    out.bytes(as_bytes(text));
    out.u32(static_cast<std::uint32_t>(bin.size()));
    out.u32(kBinChunk);
    out.bytes(bin);
    return out.take();
}

}  // namespace

Bytes reencode_glb_images(ByteSpan bytes, std::uint32_t max_side) {
    const Glb glb = parse_glb(bytes);
    json::Value document = glb.json;
    Bytes bin = to_bytes(glb.bin);
    const std::vector<bool> used =
        views_read_by_accessors(document, gltf::entry_count(document["bufferViews"]));

    std::vector<Bytes> pictures;
    std::vector<Range> dropped;
    for (const json::Value& image : document["images"].items) {
        pictures.push_back(new_picture(document, image, bin, used, max_side, dropped));
    }
    // Zeroing waits until every picture is decoded, because two images may share one view and the
    // second would otherwise read zeros.
    for (const auto& [offset, length] : dropped) {
        std::fill_n(bin.begin() + static_cast<std::ptrdiff_t>(offset), length, 0);
    }
    embed_pictures(document, bin, pictures);
    pad_to_four(bin);
    set_buffer_size(document, bin.size());
    return container(document.dump(), bin);
}

}  // namespace trov
