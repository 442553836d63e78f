#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/texture/clut_player.h"

namespace trov {

/// The textures of a set whose palettes are animated, re-rendered as their player runs.
/// Used by one thread at a time; copies are deep.
class ClutTextures {
public:
    static constexpr std::int32_t kFixedEntry = -1;
    static constexpr std::int32_t kTagsPerAnimation = 65536;

    struct Record {
        std::uint32_t index = 0;  ///< Of the texture within its set.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t tcc = 0;  ///< 0 forces alpha 255.
        std::uint32_t cpsm = 0;
        std::vector<std::uint8_t> indices;
        std::array<std::uint32_t, 256> palette{};  ///< The stored colours, as RGBA.
        /// Per entry, animation x kTagsPerAnimation + the word it shows, or kFixedEntry.
        std::array<std::int32_t, 256> tags{};
        std::vector<std::uint32_t> rgba;
    };

    ClutTextures() = default;
    /// From a set's bytes. With `regions`, a record covers only its texture's clamp rectangle.
    /// Throws FormatError.
    ClutTextures(ByteSpan set, bool regions);
    /// Every tag must name a word of one of the animations.
    ClutTextures(std::vector<Tex1::ClutAnimation> animations, std::vector<Record> stored);

    /// Re-renders the textures whose colours changed, and returns their indices, which stay
    /// until the next call.
    const std::vector<std::uint32_t>& refresh();
    /// The indices of the animated textures.
    std::vector<std::uint32_t> records() const;
    /// A texture's current pixels; null when it is not animated.
    const std::vector<std::uint32_t>* rgba(std::uint32_t index) const;
    void erase(std::uint32_t index);
    /// The lowest alpha that a texture shows in any frame; 255 when it is not animated.
    std::uint32_t min_alpha(std::uint32_t index) const;
    /// Renders a record from the current `colours`.
    void recolour(Record& record) const;

    ClutPlayer player;
    std::vector<Record> texture_records;
    std::vector<std::vector<std::uint32_t>> colours;  ///< Each animation's current words.

private:
    const Record* find(std::uint32_t index) const;
    std::uint32_t min_entry_alpha(const Record& record, std::size_t entry) const;

    // The room `refresh` works in, reused so that the refresh of every frame allocates nothing.
    std::vector<bool> changed_;
    std::vector<std::uint32_t> words_;
    std::vector<std::uint32_t> refreshed_;
};

}  // namespace trov
