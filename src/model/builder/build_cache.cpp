/*
 * Looks a result up before making it, in two tiers. What belongs to one car sits in this object's
 * maps under the address and size of its bytes; wheels, texture sets of moderate size and colour
 * cuts go through `builds_`, keyed by a content hash, so equal bytes at different addresses meet
 * in one entry. A setting that changes a stored result, such as paint or level of detail, has to
 * be part of its key.
 */
#include "model/builder/build_cache.h"

#include "model/texture/decode/colour_cut.h"

namespace trov::zvm1 {
namespace {

/// Larger sets are a car's own, so hashing them would find nothing to share.
constexpr std::size_t kLargestSharedSet = 65536;

auto place_of(ByteSpan bytes) {
    return std::pair(bytes.data(), bytes.size());
}

/// The value under a key, made when it is missing. Nothing is stored when that throws.
template <typename Map, typename Make>
const auto& cached(Map& map, const typename Map::key_type& key, Make make) {
    // References handed out stay good, because a std::map does not move its elements when others
    // are added.
    const auto found = map.find(key);
    return found != map.end() ? found->second : map.emplace(key, make()).first->second;
}

}  // namespace

BuildCache::BuildCache(SharedBuilds* shared)
    : owned_builds_(shared ? nullptr : std::make_unique<SharedBuilds>()),
      builds_(shared ? shared : owned_builds_.get()) {}

const Zvm1& BuildCache::model(ByteSpan bytes) {
    return cached(models_, place_of(bytes), [&] { return Zvm1::parse(bytes); });
}

const DecodedPacket& BuildCache::packet(const Zvm1& owner, const Packet& stored, bool plain) {
    return cached(packets_, {place_of(owner.packet_bytes(stored)), plain},
                  [&] { return owner.decode_packet(stored, plain); });
}

const scene::Model& BuildCache::wheel(ByteSpan bytes, std::int32_t lod, bool environment_maps,
                                      const std::function<scene::Model()>& build) {
    const ContentHash hash =
        cached(hashes_, place_of(bytes), [&] { return content_hash(bytes.data(), bytes.size()); });
    return builds_->wheels.get({hash, lod, environment_maps}, build);
}

std::uint32_t BuildCache::texture_set(ByteSpan data, std::vector<scene::Texture>& out,
                                      const std::string& prefix, std::int32_t paint,
                                      ClutTextures* clut, bool use_pack,
                                      const ComputedPaint* computed,
                                      const texture_pack::Pack* livery, bool no_mips) {
    // The cache keys hold neither of these, so a cached set could carry the wrong paint.
    if (computed || livery) {
        return decode_texture_set(data, out, prefix, paint, clut, use_pack, computed, livery,
                                  no_mips);
    }
    const SharedBuilds::Set& set = decoded_set(data, paint, use_pack, no_mips);
    const auto first = static_cast<std::uint32_t>(out.size());
    for (const scene::Texture& texture : set.textures) {
        // The prefix is not part of the key, so it goes on the copy and the cached texture keeps
        // its own name.
        out.emplace_back(texture).name = prefix + texture.name;
    }
    if (clut && !set.clut.texture_records.empty()) {
        *clut = set.clut;
    }
    return first;
}

const SharedBuilds::Set& BuildCache::decoded_set(ByteSpan data, std::int32_t paint, bool use_pack,
                                                 bool no_mips) {
    const auto decode = [&] {
        SharedBuilds::Set set;
        decode_texture_set(data, set.textures, "", paint, &set.clut, use_pack, nullptr, nullptr,
                           no_mips);
        return set;
    };
    const SharedBuilds::SetSettings settings{paint, use_pack, no_mips};
    // A set of exactly 65536 bytes is still hashed and shared; one byte more and it is kept here
    // by address.
    if (data.size() > kLargestSharedSet) {
        return cached(large_sets_, {place_of(data), settings}, decode);
    }
    return builds_->texture_sets.get({content_hash(data.data(), data.size()), settings}, decode);
}

void BuildCache::colour_cut(scene::Texture& texture, bool wrap_u, bool wrap_v) {
    const auto cut = [&] {
        colour_cut_texels(texture, wrap_u, wrap_v);
        return texture.texels;
    };
    // Taken before `cut` runs, since that changes the texels in place. The size counts too: 4x8
    // and 8x4 textures can have equal texels.
    const std::tuple key(texture.texels.hash(), texture.width, texture.height, wrap_u, wrap_v);
    texture.texels = builds_->colour_cuts.get(key, cut);
}

const std::optional<Bytes>& BuildCache::stand_in(
    const std::function<std::optional<Bytes>()>& read) {
    // The outer optional says whether `read` has been called, the inner one what it gave, so a
    // missing file is remembered and not looked for again.
    if (!stand_in_data_) {
        stand_in_data_.emplace(read());
    }
    return *stand_in_data_;
}

}  // namespace trov::zvm1
