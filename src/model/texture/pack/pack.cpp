/*
 * Replacement pictures are found by key or name, decoded from host files on first request and held
 * in a least-recently-used cache bounded by bytes. The find functions choose a file, load answers
 * from the cache or decodes with the mutex released, and keep stores the result and evicts older
 * ones. Cache and failure set are keyed by the address of the file entry, so entries must stay in
 * place once lookups begin. A second mutex guards just the pointer to the current pack.
 */
#include "model/texture/pack/pack.h"

#include "core/bytes/content_hash.h"
#include "core/bytes/fnv.h"
#include "core/files/bounded_read.h"
#include "core/log/log.h"

namespace trov::texture_pack {
namespace {

constexpr std::uint64_t kCacheBytes = 128 << 20;

std::mutex g_pack_mutex;
std::shared_ptr<const Pack> g_pack;

std::uint64_t bytes_of(const Image& image) {
    return image.pixels.size() * sizeof image.pixels[0];
}

/// Packs made for PCSX2 hold long strips, which pass when their area does.
std::uint32_t largest_side(ByteSpan png, bool pcsx2) {
    const auto size = video::png_size(png);
    // One side is widened to 64 bits so the product cannot wrap. A PCSX2 strip of 8192 x 2048 has
    // exactly the permitted area and gets the limit 8192; at 8192 x 2049 the limit stays 4096.
    const bool fits_area = size && std::uint64_t{size->width} * size->height <= kMaxSide * kMaxSide;
    return pcsx2 && fits_area ? 2 * kMaxSide : kMaxSide;
}

/// A strip's area is a square's, so no picture of a pack is a larger file than a square's.
Image read_picture(const std::string& path, bool pcsx2) {
    const HostRead read = read_bounded_host_file(path, video::largest_png_file(kMaxSide));
    if (!read.bytes) {
        throw FormatError(read.reason);
    }
    const Bytes& png = *read.bytes;
    return video::decode_png(png, largest_side(png, pcsx2));
}

}  // namespace

std::uint64_t key_of(std::uint32_t width, std::uint32_t height, const std::uint32_t* texels) {
    // The sides go in first, so 8 x 4 and 4 x 8 pictures with the same texels get different keys.
    std::uint64_t hash = ((kFnvStart64 ^ width) * kFnvPrime64 ^ height) * kFnvPrime64;
    for (const std::uint32_t texel : std::span(texels, std::size_t{width} * height)) {
        hash = (hash ^ texel) * kFnvPrime64;
    }
    return splitmix64_finish(hash);
}

Pack::Picture Pack::find(std::uint64_t key) const {
    const File* file = file_of(key);
    return file ? load(*file, false) : nullptr;
}

Pack::Picture Pack::find_pcsx2(const std::string& name) const {
    const File* file = pcsx2_file_of(name);
    return file ? load(*file, true) : nullptr;
}

Pack::Picture Pack::find_best(std::uint64_t key, const std::string& name, bool& used_pcsx2) const {
    const File* keyed = file_of(key);
    const File* named = pcsx2_file_of(name);
    // A keyed file of order 1 loses to a named one of order 2. If the named file fails to decode,
    // the key still gets its turn.
    if (named && (!keyed || keyed->order < named->order)) {
        const Picture picture = load(*named, true);
        used_pcsx2 |= picture != nullptr;
        return picture ? picture : find(key);
    }
    const Picture picture = find(key);
    if (picture || !named) {
        return picture;
    }
    used_pcsx2 = true;
    return load(*named, true);
}

Pack::Picture Pack::load(const File& file, bool pcsx2) const {
    {
        const std::lock_guard lock(mutex_);
        if (const auto cached = cache_.find(&file); cached != cache_.end()) {
            // Splicing moves the node without invalidating the iterator stored in the cache entry.
            lru_.splice(lru_.end(), lru_, cached->second.position);
            return cached->second.image;
        }
        if (failed_.contains(&file)) {
            return nullptr;
        }
    }
    try {
        return keep(file, read_picture(file.path, pcsx2));
    } catch (const std::exception& error) {
        const std::lock_guard lock(mutex_);
        if (failed_.insert(&file).second) {
            log_message(LogLevel::warning, "Texture pack: %s: %s", file.path.c_str(), error.what());
        }
        return nullptr;
    }
}

Pack::Picture Pack::keep(const File& file, Image image) const {
    const std::lock_guard lock(mutex_);
    // Two threads may decode the same file at once; the later one drops its copy, so both share
    // one picture and its bytes count once.
    if (const auto raced = cache_.find(&file); raced != cache_.end()) {
        return raced->second.image;
    }
    const auto picture = std::make_shared<const Image>(std::move(image));
    cache_[&file] = {picture, lru_.insert(lru_.end(), &file)};
    cached_bytes_ += bytes_of(*picture);
    // The newest picture stays even if it alone exceeds the limit.
    while (cached_bytes_ > kCacheBytes && lru_.size() > 1) {
        cached_bytes_ -= bytes_of(*cache_.extract(lru_.front()).mapped().image);
        lru_.pop_front();
    }
    return picture;
}

void set_pack(const std::shared_ptr<const PackFiles>& files) {
    auto pack = files && !files->empty() ? std::make_shared<const Pack>(*files) : nullptr;
    const std::lock_guard lock(g_pack_mutex);
    // The old pack ends up in the local pointer, which is destroyed after the lock is released, so
    // freeing its pictures does not block other threads.
    g_pack.swap(pack);
}

std::shared_ptr<const Pack> current_pack() {
    const std::lock_guard lock(g_pack_mutex);
    return g_pack;
}

}  // namespace trov::texture_pack
