/*
 * Finds replacement pictures in the current pack, either by a texture's pixels or by its place in
 * a set. Lookups by set go through a record of the last set that the thread asked about, so that
 * asking for its textures one after another parses, decodes and uploads it at most once. A picture
 * that is found is cropped to the region asked for before it is returned.
 */
#include "model/texture/decode/replacement.h"

#include <algorithm>

#include "core/bytes/content_hash.h"
#include "model/texture/decode/texture_set.h"
#include "model/texture/pack/pack_lookup.h"
#include "model/texture/tex1_layout.h"

namespace trov::texture_pack {
namespace {

/// The set that this thread asked about last, known again by its length and hash.
struct LastSet {
    std::size_t size = 0;
    ContentHash hash;
    Tex1 set;
    std::optional<std::vector<std::uint64_t>> keys{};
    std::optional<GsMemory> memory{};

    // An unset optional means that the keys were not computed yet, while an empty list means that
    // decoding failed, which is remembered and not tried again. `bytes` must be the ones that the
    // record was recalled with.
    const std::vector<std::uint64_t>& keys_of(ByteSpan bytes) {
        if (!keys) {
            try {
                keys = keys_of_set(bytes, 0);
            } catch (const FormatError&) {
                // A set with a texture that cannot be decoded has no keys, and so no replacements.
                keys.emplace();
            }
        }
        return *keys;
    }

    const GsMemory& memory_of(ByteSpan bytes) {
        if (!memory) {
            // Uploaded into a local first, so that an upload that throws does not leave
            // half-filled memory marked as present.
            GsMemory uploaded;
            set.upload(bytes, uploaded);
            memory = std::move(uploaded);
        }
        return *memory;
    }
};

LastSet& recall(ByteSpan bytes) {
    thread_local LastSet last;
    const ContentHash hash = content_hash(bytes.data(), bytes.size());
    if (last.size != bytes.size() || last.hash != hash) {
        // Replacing the whole record also drops the keys and memory of the set before. Parsing
        // comes first, so if it throws, the old record stays intact.
        last = {bytes.size(), hash, Tex1::parse(bytes)};
    }
    return last;
}

Pack::Picture whole_replacement(const Pack& pack, LastSet& last, ByteSpan bytes,
                                std::size_t index) {
    std::uint64_t key = 0;
    if (pack.has_key_files()) {
        const std::vector<std::uint64_t>& keys = last.keys_of(bytes);
        // The list is empty when the set could not be decoded, so the search ends here even for a
        // pack with both kinds of file.
        if (index >= keys.size()) {
            return nullptr;
        }
        key = keys[index];
    }
    if (!pack.has_pcsx2_files()) {
        return pack.find(key);
    }
    const GsMemory& memory = last.memory_of(bytes);
    const Tex0& tex0 = last.set.textures[index].tex0;
    const auto decoded = memory.decode_rgba(tex0, tex0.width(), tex0.height());
    return replacement_for_set(pack, last.set, index, &memory, decoded.data(), key, nullptr);
}

}  // namespace

std::vector<std::uint64_t> keys_of_set(ByteSpan set, int paint) {
    std::vector<scene::Texture> textures;
    zvm1::decode_texture_set(set, textures, "", paint);
    std::vector<std::uint64_t> keys;
    for (const scene::Texture& texture : textures) {
        // Keys are made from decoded pixels, so a change in how sets are decoded changes which
        // pictures match.
        keys.push_back(key_of(texture.width, texture.height, texture.texels.pixels().data()));
    }
    return keys;
}

Pack::Picture replacement(std::uint32_t width, std::uint32_t height, const std::uint32_t* texels) {
    // The local pointer keeps the pack alive until the lookup is done.
    const std::shared_ptr<const Pack> pack = current_pack();
    return pack && width != 0 && height != 0 ? pack->find(key_of(width, height, texels)) : nullptr;
}

std::optional<Image> replacement(ByteSpan set, std::size_t index, const Tex1::Region& region) {
    const std::shared_ptr<const Pack> pack = current_pack();
    if (!pack || !Tex1::is_tex1(set)) {
        return std::nullopt;
    }
    const std::size_t size = read_u32(set, tex1::kSizeField);
    // Bytes past the set's stated size are cut off, so that whatever follows it does not change
    // the hash.
    const ByteSpan bytes = set.first(std::min(size, set.size()));
    LastSet& last = recall(bytes);
    // Checked before `whole_replacement`, which indexes the textures without a check of its own.
    if (index >= last.set.textures.size()) {
        return std::nullopt;
    }
    const Pack::Picture picture = whole_replacement(*pack, last, bytes, index);
    const Tex0& tex0 = last.set.textures[index].tex0;
    return picture ? crop_picture(*picture, tex0.width(), tex0.height(), region) : std::nullopt;
}

std::optional<Image> replacement(ByteSpan set, std::size_t index) {
    // Asked first, so that without a pack the set is not parsed at all.
    if (!current_pack()) {
        return std::nullopt;
    }
    const Tex1 parsed = Tex1::parse(set);
    return index < parsed.textures.size() ? replacement(set, index, parsed.region(index))
                                          : std::nullopt;
}

bool replace_decoded(ByteSpan set, std::size_t index, Tex1::Image& image) {
    std::optional<Image> picture = replacement(set, index);
    // Without a replacement, `image` is left as it was.
    if (picture) {
        image = {picture->width, picture->height, std::move(picture->pixels)};
    }
    return picture.has_value();
}

}  // namespace trov::texture_pack
