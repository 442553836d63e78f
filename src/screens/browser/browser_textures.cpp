/*
 * Finds the texture sets in a file's bytes, decodes their pictures and writes a caption for the
 * ones it keeps. browse_textures walks the set offsets and browse_set handles one set: it uploads
 * the set into a fresh GsMemory, gathers the facts its captions share, then decodes texture by
 * texture. A picture joins the result as soon as it is ready, so an exception part way through a
 * set keeps the pictures found before it.
 */
#include "screens/browser/browser_textures.h"

#include <algorithm>
#include <exception>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/mods/pack_files.h"
#include "model/texture/clut_textures.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/gs_memory.h"

namespace trov {
namespace {

constexpr std::uint32_t kLargestSide = 2048;

bool showable(const Tex1::Image& image) {
    return image.width >= 1 && image.width <= kLargestSide && image.height >= 1 &&
           image.height <= kLargestSide;
}

struct SetFacts {
    std::size_t offset = 0;
    std::size_t count = 0;
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> animated;
};

std::string texture_line(const SetFacts& set, std::size_t index, const Tex1& tex1,
                         const Tex1::Image& image, const texture_pack::PackFiles* pack) {
    // The key list may be shorter than the set's texture count; a texture past its end shows "-"
    // and is not looked up in the pack.
    const bool keyed = index < set.keys.size();
    const std::string key = keyed ? texture_pack::key_name(set.keys[index]) : "-";
    // The index is shown from 1 against the full count, so a left-out picture leaves a gap: tex
    // 1/3 may be followed by tex 3/3.
    std::string line =
        strprintf("set @%zx tex %zu/%zu  %ux%u %s  key %s", set.offset, index + 1, set.count,
                  image.width, image.height, psm_name(tex1.textures[index].tex0.psm), key.c_str());
    if (std::ranges::find(set.animated, index) != set.animated.end()) {
        line += "  animated";
    }
    if (keyed && pack) {
        const std::string source = pack->source_of(set.keys[index]);
        if (!source.empty()) {
            line += "  (replaced: " + source + ")";
        }
    }
    return line;
}

void browse_set(ByteSpan set_bytes, std::size_t offset, const texture_pack::PackFiles* pack,
                std::vector<BrowsedTexture>& out) {
    const Tex1 tex1 = Tex1::parse(set_bytes);
    GsMemory memory;
    // Decoding reads from this memory, so the upload has to come first.
    tex1.upload(set_bytes, memory);
    SetFacts set{.offset = offset,
                 .count = tex1.textures.size(),
                 .keys = texture_pack::keys_of_set(set_bytes),
                 .animated = ClutTextures(set_bytes, false).records()};
    for (std::size_t i = 0; i < set.count; ++i) {
        Tex1::Image image = tex1.decode(memory, i);
        if (!showable(image)) {
            continue;
        }
        std::string line = texture_line(set, i, tex1, image, pack);
        out.push_back({std::move(image), std::move(line)});
    }
}

}  // namespace

std::vector<BrowsedTexture> browse_textures(const std::string& path, ByteSpan bytes,
                                            const texture_pack::PackFiles* pack) {
    std::vector<BrowsedTexture> found;
    try {
        for (const std::size_t offset : find_tex1_sets(bytes)) {
            // The span runs from the set's start to the end of the file.
            browse_set(bytes.subspan(offset), offset, pack, found);
        }
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "Texture decode failed for %s: %s", path.c_str(),
                    failure.what());
    }
    return found;
}

}  // namespace trov
