/*
 * Builds the tyre for one level of detail of a car. The level decides whether the main file or the
 * counterpart file supplies the tyre section, whose pictures are appended to the caller's
 * textures. If a texture pack is loaded, its pictures then replace the ones just added, looked up
 * first under this section's own set and then under that of the car's other model. The sampling
 * settings come last, so they hold for stock and replaced pictures alike.
 */
#include <algorithm>
#include <span>

#include "model/builder/build_cache.h"
#include "model/car/car_lod.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/pack/pack_lookup.h"

namespace trov {
namespace {

using texture_pack::Image;

constexpr std::uint32_t kMostRepeats = 8;

/// Finds a texture pack's pictures for a tyre. A pack that has them for only one of a car's two
/// models serves both.
class TyreReplacements {
public:
    TyreReplacements(const texture_pack::Pack& pack, const CarSources& car, ByteSpan set,
                     bool from_counterpart)
        : pack_(pack), car_(car), set_(Tex1::parse(set)), from_counterpart_(from_counterpart) {
        // Just a pack with PCSX2 files needs the set laid out in GS memory. For other packs
        // `memory_` stays null and is handed on that way.
        if (pack.has_pcsx2_files()) {
            memory_ = std::make_unique<GsMemory>();
            set_.upload(set, *memory_);
        }
    }

    std::optional<Image> find(std::size_t index, const scene::Texture& texture) {
        const std::uint32_t* texels = texture.texels.pixels().data();
        const std::uint64_t key = texture_pack::key_of(texture.width, texture.height, texels);
        const auto own =
            replacement_for_set(pack_, set_, index, memory_.get(), texels, key, nullptr);
        return own ? *own : find_for_other_model(index);
    }

private:
    // The other section is fetched on the first miss and kept even if it is empty, so later misses
    // do not read the file or call the reader again.
    std::optional<Image> find_for_other_model(std::size_t index) {
        if (!other_section_) {
            other_section_ = read_other_section();
        }
        const ByteSpan bytes = TyreSection::parse(*other_section_).textures;
        const Tex1 set = bytes.empty() ? Tex1{} : Tex1::parse(bytes);
        if (index >= set.textures.size()) {
            return std::nullopt;
        }
        // The sizes are stored as powers of two: `tw` 7 and `th` 6 ask for the whole picture of
        // 128 by 64.
        const Tex0& whole = set.textures[index].tex0;
        return texture_pack::replacement(bytes, index, {0, 0, 1u << whole.tw, 1u << whole.th});
    }

    Bytes read_other_section() const {
        const CarModelOptions& options = car_.options;
        // With both files at hand, the other model is whichever one this tyre did not come from.
        if (car_.has_counterpart()) {
            return to_bytes(from_counterpart_ ? car_.file.tyre
                                              : CarFile::parse(options.counterpart_file).tyre);
        }
        return options.counterpart_tyre_reader ? options.counterpart_tyre_reader().value_or(Bytes{})
                                               : Bytes{};
    }

    const texture_pack::Pack& pack_;
    const CarSources& car_;
    Tex1 set_;
    bool from_counterpart_;
    std::unique_ptr<GsMemory> memory_;
    std::optional<Bytes> other_section_;
};

void replace_pictures(std::span<scene::Texture> textures, TyreReplacements replacements) {
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (std::optional<Image> image = replacements.find(i, textures[i])) {
            textures[i].width = image->width;
            textures[i].height = image->height;
            textures[i].texels = scene::Texels(std::move(image->pixels));
            textures[i].nearest = false;
        }
    }
}

}  // namespace

CarTyre car_tyre(const CarSources& car, std::int32_t lod, std::vector<scene::Texture>& textures) {
    const bool other = car.uses_counterpart(lod);
    const TyreSection section = TyreSection::parse(
        other ? CarFile::parse(car.options.counterpart_file).tyre : car.file.tyre);
    CarTyre tyre;
    tyre.detail = car.options.menu_model || other ? menu_tyre_detail() : race_tyre_detail(lod);
    // Without pictures the tyre still has its detail, but its shape keeps the defaults and
    // `textures` is left as it was.
    if (section.textures.empty()) {
        return tyre;
    }
    // A stored 0 becomes 1, and 12 becomes 8.
    tyre.shape.tread_repeats = std::clamp(section.repeats, 1u, kMostRepeats);
    tyre.shape.flags = section.flags;
    tyre.shape.shininess = section.shininess;
    const std::size_t first = car.cache.texture_set(section.textures, textures, "tyre_", 0, nullptr,
                                                    false, nullptr, nullptr, false);
    // The span stays valid because nothing below adds to `textures`.
    const std::span added = std::span(textures).subspan(first);
    tyre.texture = added.empty() ? -1 : static_cast<std::int32_t>(first);
    if (const auto pack = texture_pack::current_pack()) {
        replace_pictures(added, {*pack, car, section.textures, other});
    }
    for (scene::Texture& texture : added) {
        texture.clamp_u = false;
        texture.clamp_v = true;
        texture.no_mips = true;
    }
    return tyre;
}

}  // namespace trov
