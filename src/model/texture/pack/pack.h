#pragma once

// Texture packs: players' pictures that replace the game's, named by a key of the decoded texture.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "disc/mods/pack_files.h"
#include "video/png.h"

namespace trov::texture_pack {

/// The largest side of a replacement picture.
constexpr std::uint32_t kMaxSide = 4096;

using Image = video::PngImage;

/// Identifies a decoded picture, wherever the game uses it.
std::uint64_t key_of(std::uint32_t width, std::uint32_t height, const std::uint32_t* texels);

/// A set of replacement files with a cache of their decoded pictures. Filled on one thread, then
/// shared as const: lookups may come from any thread. A picture that is absent, or whose file
/// cannot be decoded, is null; a bad file is reported once and not tried again.
class Pack : public PackFiles {
public:
    using Picture = std::shared_ptr<const Image>;

    Pack() = default;
    explicit Pack(const PackFiles& files) : PackFiles(files) {}

    Picture find(std::uint64_t key) const;
    Picture find_pcsx2(const std::string& name) const;
    /// Prefers the file of the later mod, and the key's on a tie. Only ever sets `used_pcsx2`.
    Picture find_best(std::uint64_t key, const std::string& name, bool& used_pcsx2) const;
    Picture load(const File& file, bool pcsx2) const;

private:
    struct Cached {
        Picture image;
        std::list<const File*>::iterator position;
    };

    Picture keep(const File& file, Image image) const;

    mutable std::mutex mutex_;  ///< Guards the members below; files are decoded outside it.
    mutable std::unordered_map<const File*, Cached> cache_;
    mutable std::list<const File*> lru_;  ///< Least recently used first.
    mutable std::uint64_t cached_bytes_ = 0;
    mutable std::unordered_set<const File*> failed_;
};

/// Makes these files the process's current pack; null or no files means none. Any thread.
void set_pack(const std::shared_ptr<const PackFiles>& files);
/// Null without one. A pack lives on for as long as anyone holds it.
std::shared_ptr<const Pack> current_pack();

}  // namespace trov::texture_pack
