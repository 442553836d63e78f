#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/texture/tex1.h"

namespace trov::texture_pack {
class PackFiles;
}

namespace trov {

/// One picture found in a file, with the line that says where it sits and how a texture pack
/// names it.
struct BrowsedTexture {
    Tex1::Image image;
    std::string line;
};

/// Every texture of every set inside a file, in file order. Pictures with a side of 0 or over
/// 2048 are left out. A set that fails to decode ends the search with a warning; what came before
/// it stays. `pack` may be null; a texture that it replaces says by which mod.
std::vector<BrowsedTexture> browse_textures(const std::string& path, ByteSpan bytes,
                                            const texture_pack::PackFiles* pack);

}  // namespace trov
