#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/bytes/content_hash.h"

namespace trov::scene {

/// A copy-on-write handle to RGBA pixels (R in the lowest byte), so copying a texture is cheap.
/// Threads that share a block may read it and ask for its hash at the same time; a producer
/// finishes editing before it publishes the texture.
class Texels {
public:
    struct Block {
        std::vector<std::uint32_t> pixels;
        std::mutex mutex;  ///< Guards `hashed` and `hash` only.
        bool hashed = false;
        ContentHash hash;
    };

    Texels() = default;
    explicit Texels(std::vector<std::uint32_t> pixels) { edit() = std::move(pixels); }

    /// The pixels of a block that only this handle owns.
    std::vector<std::uint32_t>& edit() {
        if (!block_ || block_.use_count() > 1) {
            auto own = std::make_shared<Block>();
            own->pixels = pixels();
            block_ = std::move(own);
        }
        block_->hashed = false;
        return block_->pixels;
    }

    const std::vector<std::uint32_t>& pixels() const {
        static const std::vector<std::uint32_t> kNone;
        return block_ ? block_->pixels : kNone;
    }

    /// The content hash of all pixels, computed at most once per block and edit.
    ContentHash hash() const {
        if (!block_) {
            return content_hash(nullptr, 0);
        }
        const std::lock_guard lock(block_->mutex);
        if (!block_->hashed) {
            const auto& all = block_->pixels;
            block_->hash = content_hash(all.data(), all.size() * sizeof(std::uint32_t));
            block_->hashed = true;
        }
        return block_->hash;
    }

    /// Null without pixels; equal for handles that share their pixels.
    const Block* block() const { return block_.get(); }

private:
    std::shared_ptr<Block> block_;
};

struct Texture {
    std::string name;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Texels texels;  ///< Row by row, top row first.
    bool clamp_u = false;
    bool clamp_v = false;
    bool no_mips = false;
    bool nearest = false;  ///< Nearest-texel magnification.
    /// How much a player's livery covers each texel (0..255); null without a livery.
    std::shared_ptr<const std::vector<std::uint8_t>> livery_mask;
};

}  // namespace trov::scene
