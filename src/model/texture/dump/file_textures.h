#pragma once

// Every texture of a game file, whatever kind of file it is.

#include <functional>
#include <string>
#include <string_view>

#include "core/bytes/bytes.h"
#include "model/scene/texture.h"

namespace trov::texture_pack {

/// Valid only during the call that it is handed to.
struct FileTexture {
    std::string name;  ///< Such as "set2-5-paint3" or "img0-0".
    ByteSpan set;
    std::size_t index = 0;  ///< Within the set.
    std::int32_t paint = 0;
    const scene::Texture* texture = nullptr;
    std::uint64_t key = 0;
    bool animated = false;  ///< Its palette is.
};

using TextureVisitor = std::function<void(const FileTexture&)>;

/// Visits the pictures of a menu page file, or else those of every embedded set, under each paint
/// that changes them. A set that cannot be decoded is logged and skipped.
void for_each_texture(const std::string& file, ByteSpan data, const TextureVisitor& visit);

/// False for sounds and movies, which are large and hold no textures.
bool dump_reads(std::string_view path);

}  // namespace trov::texture_pack
