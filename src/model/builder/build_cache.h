#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "model/builder/shared_builds.h"
#include "model/mesh/zvm1.h"
#include "model/texture/decode/texture_set.h"

namespace trov::zvm1 {

/// Keeps what the builds of one car parse and decode, so that its levels of detail and wheels do
/// that once. Used by one thread at a time. Most things are known by the address of their bytes,
/// which must therefore stay where they are; what it returns lives as long as it does.
class BuildCache {
public:
    /// `shared` must outlive the cache; without it, the cache makes its own.
    explicit BuildCache(SharedBuilds* shared = nullptr);

    const Zvm1& model(ByteSpan bytes);
    const DecodedPacket& packet(const Zvm1& owner, const Packet& stored, bool plain);
    const scene::Model& wheel(ByteSpan bytes, std::int32_t lod, bool environment_maps,
                              const std::function<scene::Model()>& build);
    /// As `decode_texture_set`. Sets with a computed paint or a livery are not cached.
    std::uint32_t texture_set(ByteSpan data, std::vector<scene::Texture>& out,
                              const std::string& prefix, std::int32_t paint, ClutTextures* clut,
                              bool use_pack, const ComputedPaint* computed,
                              const texture_pack::Pack* livery, bool no_mips);
    /// As `colour_cut_texels`; equal textures end up sharing their pixels.
    void colour_cut(scene::Texture& texture, bool wrap_u, bool wrap_v);
    /// The file that stands in for a missing wheel. Only the first call reads.
    const std::optional<Bytes>& stand_in(const std::function<std::optional<Bytes>()>& read);

private:
    using Place = std::pair<const std::uint8_t*, std::size_t>;

    const SharedBuilds::Set& decoded_set(ByteSpan data, std::int32_t paint, bool use_pack,
                                         bool no_mips);

    std::unique_ptr<SharedBuilds> owned_builds_;
    SharedBuilds* builds_;
    std::map<Place, Zvm1> models_;
    std::map<Place, ContentHash> hashes_;
    std::map<std::pair<Place, SharedBuilds::SetSettings>, SharedBuilds::Set> large_sets_;
    std::map<std::pair<Place, bool>, DecodedPacket> packets_;
    std::optional<std::optional<Bytes>> stand_in_data_;
};

}  // namespace trov::zvm1
