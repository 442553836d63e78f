/*
 * Indexes textures under a key made from their pixels and under the PCSX2 name worked out from
 * their set in simulated GS memory. Textures enter through add_file or add_texture, and both end
 * in add, which fills `keys` before add_name fills `names`. That order matters, because add_name
 * accepts a name through find, which searches `keys`. memory_of keeps the last uploaded set, so
 * that neighbouring textures of one set share an upload.
 */
#include "model/texture/dump/pcsx2_index.h"

#include <exception>

#include "model/texture/pack/pcsx2_name.h"
#include "model/texture/pack/picture_edit.h"

namespace trov::texture_pack {

void Pcsx2Index::add_file(const std::string& file, ByteSpan data) {
    // The textures of a set come one after another, and the first is texture 0 of paint 0.
    Tex1 set;
    for_each_texture(file, data, [&](const FileTexture& texture) {
        if (texture.index == 0 && texture.paint == 0) {
            set = Tex1::parse(texture.set);
        }
        add(file, texture, set);
    });
}

void Pcsx2Index::add_texture(const std::string& file, const FileTexture& texture) {
    add(file, texture, Tex1::parse(texture.set));
}

void Pcsx2Index::add(const std::string& file, const FileTexture& texture, const Tex1& set) {
    const scene::Texture& picture = *texture.texture;
    const ImageView view{picture.width, picture.height, picture.texels.pixels().data()};
    const Match whole{texture.key, file,        texture.name,
                      view.width,  view.height, {0, 0, view.width, view.height}};
    keys.try_emplace(texture.key, whole);

    Match part = whole;
    part.region = set.region(texture.index);
    // A region equal to the whole picture is covered by the key above, and one that reaches
    // outside the picture cannot be cut.
    if (view.contains(part.region) && part.region != whole.region) {
        const std::vector<std::uint32_t> pixels = view.cut(part.region);
        keys.try_emplace(key_of(part.region.width, part.region.height, pixels.data()), part);
    }
    add_name(texture, set, whole);
}

/// A name is kept only when some alpha mode turns the raw colours into a picture that we know.
void Pcsx2Index::add_name(const FileTexture& texture, const Tex1& set, Match match) {
    const GsMemory* memory = memory_of(texture.set, set);
    if (!memory) {
        return;
    }
    const Pcsx2Name name = pcsx2_name(set, *memory, texture.index);
    if (name.name.empty() || names.contains(name.name)) {
        return;
    }
    const auto colours = pcsx2_pixels(set.textures[texture.index].tex0, *memory, name.region);
    // The colours may match a texture that was indexed earlier from another file. Its alpha mode
    // is taken over, while key, file and size stay those of the texture being added.
    if (const auto known = find(name.region.width, name.region.height, colours)) {
        match.region = name.region;
        match.alpha = known->alpha;
        names.emplace(name.name, std::move(match));
    }
}

const GsMemory* Pcsx2Index::memory_of(ByteSpan bytes, const Tex1& set) {
    const ContentHash hash = content_hash(bytes.data(), bytes.size());
    // A failed upload leaves memory_ empty, so the next call tries again even if the hash is the
    // same. emplace starts from a fresh memory, so blocks of the previous set cannot show through.
    if (!memory_ || hash != uploaded_) {
        uploaded_ = hash;
        try {
            set.upload(bytes, memory_.emplace());
        } catch (const std::exception&) {
            memory_.reset();
        }
    }
    return memory_ ? &*memory_ : nullptr;
}

std::optional<Pcsx2Index::Match> Pcsx2Index::find(std::uint32_t width, std::uint32_t height,
                                                  const std::vector<std::uint32_t>& colours) const {
    // The same raw colours can match under several modes; the lowest one wins and replaces the
    // alpha stored with the entry.
    for (int mode = 0; mode < kAlphaModes; ++mode) {
        const std::vector<std::uint32_t> widened = widened_pcsx2_pixels(colours, mode);
        if (const auto found = keys.find(key_of(width, height, widened.data()));
            found != keys.end()) {
            Match match = found->second;
            match.alpha = mode;
            return match;
        }
    }
    return std::nullopt;
}

std::optional<Pcsx2Index::Match> Pcsx2Index::find_name(const std::string& name) const {
    const auto found = names.find(pcsx2_lookup_name(name + ".png").value_or(""));
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace trov::texture_pack
