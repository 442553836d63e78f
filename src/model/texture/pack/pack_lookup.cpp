/*
 * A pack's answer for one texture becomes a picture that callers can use without knowing its
 * origin. look_up chooses the file and, for a PCSX2 picture, works out the alpha mode by comparing
 * colours in GS memory with the decoded ones. replacement_for_set then widens the alpha and builds
 * the whole texture, while pcsx2_ui_picture delivers the region alone. Both turn to the key's
 * picture when the PCSX2 one does not suit.
 */
#include "model/texture/pack/pack_lookup.h"

#include <algorithm>

#include "model/texture/pack/pcsx2_name.h"
#include "model/texture/pack/picture_edit.h"

namespace trov::texture_pack {
namespace {

/// A pack's answer for a texture.
struct Found {
    Pack::Picture picture;
    /// Set for a PCSX2 picture, which covers only `region` and has the console's alpha.
    std::optional<int> alpha_mode{};
    Tex1::Region region{};
};

/// A PCSX2 picture is of use only when some alpha mode explains how we decode the texture.
Found look_up(const Pack& pack, const Tex1::Texture& texture, const GsMemory* memory,
              ImageView decoded, std::uint64_t key) {
    // Naming hashes GS memory, so it is skipped when the pack has no file that could match.
    const Pcsx2Name name = memory && pack.has_pcsx2_files()
                               ? name_of(texture.tex0, texture.clamp, *memory)
                               : Pcsx2Name{};
    bool by_name = false;
    Pack::Picture picture = pack.find_best(key, name.name, by_name);
    if (!picture || !by_name) {
        // An unset alpha mode tells callers that this picture covers the whole texture and needs
        // no widening.
        return {picture};
    }
    const auto mode =
        alpha_mode_of(pcsx2_pixels(texture.tex0, *memory, name.region), decoded.cut(name.region));
    return mode ? Found{picture, mode, name.region} : Found{pack.find(key)};
}

Image widened_within_limit(const Image& picture, int alpha_mode) {
    const std::uint32_t longer = std::max(picture.width, picture.height);
    // Both sides shrink by the same ratio: 8192 x 2048 becomes 4096 x 1024. A side that would
    // round down to nothing is kept at 1.
    const std::uint32_t limit = std::min(longer, kMaxSide);
    Image out;
    out.width = std::max(picture.width * limit / longer, 1u);
    out.height = std::max(picture.height * limit / longer, 1u);
    out.pixels.reserve(out.width * out.height);
    for (std::uint32_t y = 0; y < out.height; ++y) {
        // The division must come before the multiplication by the row length, to land on the start
        // of a row. Halving 2048 rows to 1024, row 3 reads source row 6.
        const std::uint32_t* row = &picture.pixels[picture.height * y / out.height * picture.width];
        for (std::uint32_t x = 0; x < out.width; ++x) {
            out.pixels.push_back(widen_pcsx2_alpha(row[picture.width * x / out.width], alpha_mode));
        }
    }
    return out;
}

}  // namespace

Pack::Picture replacement_for_set(const Pack& pack, const Tex1& set, std::size_t index,
                                  const GsMemory* memory, const std::uint32_t* decoded,
                                  std::uint64_t key, const Tex0* tex0_override) {
    if (index >= set.textures.size()) {
        return nullptr;
    }
    // A copy, so the override leaves the set untouched.
    Tex1::Texture texture = set.textures[index];
    if (tex0_override) {
        texture.tex0 = *tex0_override;
    }
    // The size comes from the register in effect, so with an override `decoded` must have the
    // override's dimensions.
    const ImageView own{texture.tex0.width(), texture.tex0.height(), decoded};
    const Found found = look_up(pack, texture, memory, own, key);
    if (!found.alpha_mode) {
        return found.picture;
    }
    const Image widened{found.picture->width, found.picture->height,
                        widened_pcsx2_pixels(found.picture->pixels, *found.alpha_mode)};
    std::optional<Image> whole = compose_picture(widened, found.region, own, texture.clamp);
    // Composing gives nothing when the whole texture would pass the side limit, even though the
    // region's picture was within it.
    return whole ? std::make_shared<const Image>(std::move(*whole)) : pack.find(key);
}

std::optional<UiPicture> pcsx2_ui_picture(const Tex1& set, const GsMemory& memory,
                                          std::size_t index) {
    const std::shared_ptr<const Pack> pack = current_pack();
    if (!pack || index >= set.textures.size() || set.textures[index].tex0.oversized()) {
        return std::nullopt;
    }
    const Tex1::Texture& texture = set.textures[index];
    const Tex1::Region region = set.region(index);
    const std::uint32_t width = texture.tex0.width();
    const std::uint32_t height = texture.tex0.height();
    // The key covers the whole texture, so all of it is decoded even when just a region is wanted.
    const std::vector<std::uint32_t> decoded = memory.decode_rgba(texture.tex0, width, height);
    const std::uint64_t key = key_of(width, height, decoded.data());

    const Found found = look_up(*pack, texture, &memory, {width, height, decoded.data()}, key);
    std::optional<Image> picture;
    // The name's rectangle and the set's region are derived by different tests and can differ.
    // When they do, the PCSX2 picture shows the wrong area, and the key's whole picture is cropped
    // instead.
    if (found.alpha_mode && found.region == region) {
        picture = widened_within_limit(*found.picture, *found.alpha_mode);
    } else if (const Pack::Picture whole = found.alpha_mode ? pack->find(key) : found.picture) {
        picture = crop_picture(*whole, width, height, region);
    }
    if (!picture) {
        return std::nullopt;
    }
    return UiPicture{std::move(*picture), region.width, region.height};
}

}  // namespace trov::texture_pack
