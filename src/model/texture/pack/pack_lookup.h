#pragma once

// Asking a pack for one texture of a set, by key or by PCSX2 name. Callable from any thread.

#include <optional>

#include "model/texture/pack/pack.h"
#include "model/texture/tex1.h"

namespace trov::texture_pack {

/// The replacement for a whole texture; null when there is none. `decoded` is the texture's own
/// picture and `key` its key. PCSX2 names are tried only with `memory`, the uploaded set.
/// `tex0_override` stands in for the texture's register, as under a paint.
Pack::Picture replacement_for_set(const Pack& pack, const Tex1& set, std::size_t index,
                                  const GsMemory* memory, const std::uint32_t* decoded,
                                  std::uint64_t key, const Tex0* tex0_override);

struct UiPicture {
    Image picture;
    /// The size of the texture's region, which the picture stands for.
    std::uint32_t region_width = 0;
    std::uint32_t region_height = 0;
};

/// The current pack's replacement for the region of a texture of an uploaded set.
std::optional<UiPicture> pcsx2_ui_picture(const Tex1& set, const GsMemory& memory,
                                          std::size_t index);

}  // namespace trov::texture_pack
