#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/texture/dump/file_textures.h"
#include "model/texture/tex1.h"

namespace trov::texture_pack {

/// The disc's textures by key and by PCSX2 name, for converting a PCSX2 folder. The first texture
/// added under a key or name keeps it. Belongs to one thread.
class Pcsx2Index {
public:
    /// Where a texture is on the disc.
    struct Match {
        std::uint64_t key = 0;  ///< Of the whole texture.
        std::string file;
        std::string texture;  ///< Its FileTexture name.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        Tex1::Region region;      ///< The part of it that was matched.
        std::uint32_t alpha = 0;  ///< How a PCSX2 picture of it is widened.
    };

    void add_file(const std::string& file, ByteSpan data);
    /// Throws FormatError when the texture's set does not parse.
    void add_texture(const std::string& file, const FileTexture& texture);

    /// The texture that decodes to these colours, whose alpha is on the console's scale.
    std::optional<Match> find(std::uint32_t width, std::uint32_t height,
                              const std::vector<std::uint32_t>& colours) const;
    /// By a PCSX2 file name without its extension.
    std::optional<Match> find_name(const std::string& name) const;

    std::unordered_map<std::uint64_t, Match> keys;
    std::unordered_map<std::string, Match> names;

private:
    void add(const std::string& file, const FileTexture& texture, const Tex1& set);
    void add_name(const FileTexture& texture, const Tex1& set, Match match);
    /// Null for a set that cannot be uploaded.
    const GsMemory* memory_of(ByteSpan bytes, const Tex1& set);

    std::optional<GsMemory> memory_;  ///< The set that was uploaded last,
    ContentHash uploaded_;            ///< and its hash.
};

}  // namespace trov::texture_pack
