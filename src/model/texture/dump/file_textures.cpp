/*
 * Finds the texture sets in a game file, decodes each under every paint and hands the textures to
 * a visitor. Menu page files give the first texture of each image, and other files are searched
 * for embedded sets. Malformed input costs only the part that it affects: an unreadable page file
 * is searched like any other, and an unreadable set is passed over.
 */
#include "model/texture/dump/file_textures.h"

#include <algorithm>

#include "core/log/log.h"
#include "menu/files/pmb_file.h"
#include "model/texture/clut_textures.h"
#include "model/texture/decode/paint.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/pack/pack.h"

namespace trov::texture_pack {
namespace {

struct NamedSet {
    std::string name;
    ByteSpan bytes;
    std::size_t most_textures = SIZE_MAX;
};

/// The result of a reader, or nothing when it finds its input malformed.
template <typename Read>
auto if_readable(Read read) -> std::optional<decltype(read())> {
    // Only FormatError counts as malformed input; other exceptions go through to the caller.
    try {
        return read();
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

void visit_set(const std::string& file, const NamedSet& set, const TextureVisitor& visit) {
    if (!Tex1::is_tex1(set.bytes)) {
        return;
    }
    const auto variants = if_readable([&] { return zvm1::paint_variants(set.bytes); });
    // Unreadable or missing paints still leave the stored colours, so at least one round is made.
    const int paints = variants ? std::max(static_cast<int>(variants->size()), 1) : 1;
    std::vector<std::uint64_t> stock_keys;
    // Paint 0 must come first, because it fills the keys that later paints are compared with. A
    // paint is compared with the stored colours only, so two paints that look alike are both
    // visited.
    for (int paint = 0; paint < paints; ++paint) {
        std::vector<scene::Texture> textures;
        ClutTextures clut;
        try {
            zvm1::decode_texture_set(set.bytes, textures, set.name + "-", paint, &clut);
        } catch (const FormatError& error) {
            log_message(LogLevel::warning, "Textures: %s %s: %s", file.c_str(), set.name.c_str(),
                        error.what());
            // Gives up the remaining paints too, though textures visited before the error stay
            // visited.
            return;
        }
        for (std::uint32_t i = 0; i < std::min(textures.size(), set.most_textures); ++i) {
            const scene::Texture& texture = textures[i];
            const auto key = key_of(texture.width, texture.height, texture.texels.pixels().data());
            if (paint == 0) {
                stock_keys.push_back(key);
            } else if (key == stock_keys[i]) {
                continue;
            }
            const std::string suffix = paint == 0 ? "" : "-paint" + std::to_string(paint);
            // `clut` is new for each paint and filled only for paint 0, so a painted texture is
            // not reported as animated. The name is built up from parts: "set2-", then "5", then
            // "-paint3".
            visit({texture.name + suffix, set.bytes, i, paint, &texture, key,
                   clut.rgba(i) != nullptr});
        }
    }
}

void visit_page_images(const std::string& file, ByteSpan data, const menu::PmbFile& pages,
                       const TextureVisitor& visit) {
    for (std::size_t i = 0; i < pages.images.size(); ++i) {
        if (const auto image = if_readable([&] { return pages.image_data(data, i); })) {
            // The limit of 1 takes only the first texture of an image, so the names all end in
            // "-0".
            visit_set(file, {"img" + std::to_string(i), *image, 1}, visit);
        }
    }
}

}  // namespace

void for_each_texture(const std::string& file, ByteSpan data, const TextureVisitor& visit) {
    if (menu::PmbFile::is_pmb(data)) {
        if (const auto pages = if_readable([&] { return menu::PmbFile::parse(data); })) {
            // A page file that parses is done here, even if it has no images.
            return visit_page_images(file, data, *pages, visit);
        }
    }
    const std::vector<std::size_t> offsets = find_tex1_sets(data);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // The span runs on to the end of the file, since only the start of a set is known here.
        // Skipped sets keep their number, so the names of the others do not shift.
        visit_set(file, {"set" + std::to_string(i), data.subspan(offsets[i])}, visit);
    }
}

bool dump_reads(std::string_view path) {
    constexpr std::string_view kFolders[] = {"bgm/", "music/", "sound/", "stream/"};
    constexpr std::string_view kExtensions[] = {".pss", ".ads", ".ins", ".seq", ".vag"};
    // Folders count only at the start of the path: "bgm/a" is refused, while "data/bgm/a" is not.
    // Case matters.
    return std::ranges::none_of(kFolders, [&](auto folder) { return path.starts_with(folder); }) &&
           std::ranges::none_of(kExtensions, [&](auto ending) { return path.ends_with(ending); });
}

}  // namespace trov::texture_pack
