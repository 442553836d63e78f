/*
 * Keeps textures with animated palettes coloured for the player's current moment. The set's
 * transfers are written to one memory with their colours and to a second with tags in place of
 * animated words; reading both at the same palette address tells which animation and word feed
 * each entry. The records keep texel indices, a fixed palette and these tags. `refresh` compares
 * the player's colours with the last ones and recolours the textures concerned, so it has to run
 * after the player moves and before `rgba` is read.
 */
#include "model/texture/clut_textures.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/bytes/budget.h"
#include "core/color/rgba.h"
#include "model/texture/tex1_layout.h"

namespace trov {
namespace {

using Record = ClutTextures::Record;

/// Tags are signed, so later animations cannot be named and stay still.
constexpr std::size_t kMaxTaggedAnimations = 32767;

// A tag is the animation's number times `kTagsPerAnimation` plus the word within its palette. It
// must not be negative here: negative tags mark fixed entries, and callers sort those out first.
std::size_t animation_of(std::int32_t tag) {
    return tag / ClutTextures::kTagsPerAnimation;
}

std::size_t word_of(std::int32_t tag) {
    return tag % ClutTextures::kTagsPerAnimation;
}

/// A transfer's data with each animated word replaced by its tag + 1 and the rest by 0; empty
/// when it holds no animated word.
std::vector<std::uint32_t> tagged_words(const Tex1& set, const Tex1::Buffer& buffer,
                                        Budget& budget) {
    std::vector<std::uint32_t> words;
    for (std::size_t i = 0; i < std::min(set.animations.size(), kMaxTaggedAnimations); ++i) {
        const Tex1::ClutAnimation& animation = set.animations[i];
        // Wraps when the animation starts before the buffer; the first test below rejects that
        // case before `start` is used.
        const std::uint64_t start = std::uint64_t{animation.entry_offset} - buffer.offset;
        if (animation.entry_offset < buffer.offset ||
            start + 4 * animation.entries > buffer.size()) {
            continue;
        }
        budget.spend(4 * animation.entries);
        // The first animation found here makes the list, filled with zeros, and later ones leave
        // its size as it is. Without a hit it stays empty, which tells `tag_memory` to skip the
        // transfer.
        words.resize(buffer.size() / 4);
        for (std::uint32_t word = 0; word < animation.entries; ++word) {
            // The 1 added keeps 0 free for words that are not animated, as word 0 of animation 0
            // would otherwise be 0 too. Where two animations cover a word, the later one keeps it.
            words[start / 4 + word] = i * ClutTextures::kTagsPerAnimation + word + 1;
        }
    }
    return words;
}

/// Replays the transfers with tags for colours, to learn where the animated words end up.
/// The set must have been uploaded before: that checks the transfers' sizes.
GsMemory tag_memory(const Tex1& set, Budget& budget) {
    GsMemory memory;
    for (const Tex1::Buffer& buffer : set.buffers) {
        // A tag needs all 32 bits of a pixel, so transfers in other formats carry none.
        if (buffer.psm != kPsmCt32) {
            continue;
        }
        const std::vector<std::uint32_t> words = tagged_words(set, buffer, budget);
        if (!words.empty()) {
            const ByteSpan bytes(reinterpret_cast<const std::uint8_t*>(words.data()),
                                 buffer.size());
            memory.upload(buffer.bp, buffer.bw, kPsmCt32, buffer.width, buffer.height, bytes);
        }
    }
    return memory;
}

/// A record with a texture's palette and tags; nothing when no entry is animated.
std::optional<Record> read_palette(const Tex0& tex0, const GsMemory& colours,
                                   const GsMemory& tags) {
    if (!indexed_ct32(tex0)) {
        return std::nullopt;
    }
    Record record;
    record.tcc = tex0.tcc;
    record.cpsm = tex0.cpsm;
    // A palette of 16 entries fills only the start of the table; the rest must read as fixed.
    record.tags.fill(ClutTextures::kFixedEntry);
    const std::uint32_t entries = palette_size(tex0.psm);
    // A 16-entry palette is one of several in the palette memory: with `csa` 3 its entry 0 is
    // entry 48 there.
    const std::uint32_t first = entries == 16 ? tex0.csa * 16 : 0;
    bool animated = false;
    for (std::uint32_t j = 0; j < entries; ++j) {
        const std::uint32_t tag = tags.clut_entry(tex0.cbp, kPsmCt32, first + j);
        animated |= tag != 0;
        // Takes off the 1 that `tagged_words` added, so an untagged word becomes -1.
        record.tags[j] = static_cast<std::int32_t>(tag) - 1;
        record.palette[j] = clut_rgba(colours.clut_entry(tex0.cbp, kPsmCt32, first + j), tex0.cpsm);
    }
    return animated ? std::optional(std::move(record)) : std::nullopt;
}

}  // namespace

ClutTextures::ClutTextures(ByteSpan bytes, bool regions) {
    Tex1 set = Tex1::parse(bytes);
    // Without animations there are no records, and `rgba` gives null for each texture.
    if (set.animations.empty()) {
        return;
    }
    GsMemory memory;
    set.upload(bytes, memory);
    Budget budget(kParseLimit, tex1::kSetTooLarge);
    const GsMemory tags = tag_memory(set, budget);
    for (std::uint32_t i = 0; i < set.textures.size(); ++i) {
        const Tex0& tex0 = set.textures[i].tex0;
        std::optional<Record> record = read_palette(tex0, memory, tags);
        if (!record) {
            continue;
        }
        const auto area = regions ? set.region(i) : Tex1::Region{0, 0, tex0.width(), tex0.height()};
        const auto texels = memory.texels_of(tex0, area.width, area.height, area.x, area.y);
        // Each texel costs five bytes: one for its index and four for its colour. An area of 64 x
        // 64 adds 20480 to the size of the record.
        budget.spend(sizeof(Record) + texels.size() * 5);
        record->index = i;
        record->width = area.width;
        record->height = area.height;
        record->indices.assign(texels.begin(), texels.end());
        texture_records.push_back(std::move(*record));
    }
    // The animations move out of the set only now, since `tag_memory` still had to read them
    // there.
    player = ClutPlayer(std::move(set.animations));
    refresh();
}

// The stored tags must belong to the animations given with them, as they index straight into the
// colours.
ClutTextures::ClutTextures(std::vector<Tex1::ClutAnimation> animations, std::vector<Record> stored)
    : player(std::move(animations)), texture_records(std::move(stored)) {
    for (Record& record : texture_records) {
        // Old pixels may show another moment, so they are dropped and made again from the indices.
        record.rgba.clear();
    }
    // No colours are held yet, so each animation that has entries counts as changed and the
    // records that use it get their pixels.
    refresh();
}

const std::vector<std::uint32_t>& ClutTextures::refresh() {
    colours.resize(player.animations.size());
    changed_.assign(colours.size(), false);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        words_.resize(player.animations[i].entries);
        player.colours(i, words_.data());
        // An animation that waits, or whose blend gives the same words again, causes no
        // recolouring.
        if (words_ != colours[i]) {
            colours[i] = words_;
            changed_[i] = true;
        }
    }
    const auto is_changed = [&](std::int32_t tag) {
        return tag >= 0 && changed_[animation_of(tag)];
    };
    refreshed_.clear();
    for (Record& record : texture_records) {
        if (std::ranges::any_of(record.tags, is_changed)) {
            recolour(record);
            refreshed_.push_back(record.index);
        }
    }
    // The list belongs to this object, and the next call overwrites it.
    return refreshed_;
}

void ClutTextures::recolour(Record& record) const {
    // Starts from the fixed colours, so only tagged entries need replacing.
    std::array<std::uint32_t, 256> table = record.palette;
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
        if (const std::int32_t tag = record.tags[entry]; tag >= 0) {
            // The same conversion that `read_palette` gave the fixed colours, so both kinds match
            // in one table.
            table[entry] = clut_rgba(colours[animation_of(tag)][word_of(tag)], record.cpsm);
        }
        // Such a texture takes no alpha from its palette, so fixed and animated entries alike
        // become opaque.
        if (record.tcc == 0) {
            table[entry] |= kAlphaMask;
        }
    }
    record.rgba.resize(record.indices.size());
    // An index is one byte and the table has 256 entries, so each lookup is in range.
    std::ranges::transform(record.indices, record.rgba.begin(),
                           [&](std::uint8_t entry) { return table[entry]; });
}

std::vector<std::uint32_t> ClutTextures::records() const {
    std::vector<std::uint32_t> indices;
    for (const Record& record : texture_records) {
        indices.push_back(record.index);
    }
    return indices;
}

// The pointer leads into `texture_records` and must not be kept across `erase`.
const Record* ClutTextures::find(std::uint32_t index) const {
    const auto found = std::ranges::find(texture_records, index, &Record::index);
    return found == texture_records.end() ? nullptr : &*found;
}

const std::vector<std::uint32_t>* ClutTextures::rgba(std::uint32_t index) const {
    const Record* record = find(index);
    return record ? &record->rgba : nullptr;
}

void ClutTextures::erase(std::uint32_t index) {
    // The player keeps its animations, since removing one would shift the numbers in the tags of
    // the remaining records.
    std::erase_if(texture_records, [&](const Record& record) { return record.index == index; });
}

// Covers all frames of the animations, not just the current moment, so the answer does not change
// as they play. It is 255 for a texture without a record or without alpha of its own.
std::uint32_t ClutTextures::min_alpha(std::uint32_t index) const {
    const Record* record = find(index);
    if (!record || record->tcc != 1) {
        return 255;
    }
    std::array<bool, 256> seen{};
    std::uint32_t lowest = 255;
    for (const std::uint8_t entry : record->indices) {
        // Marks the entry and tells whether it was marked before, so each palette entry is worked
        // out once however many texels use it.
        if (!std::exchange(seen[entry], true)) {
            lowest = std::min(lowest, min_entry_alpha(*record, entry));
        }
    }
    return lowest;
}

std::uint32_t ClutTextures::min_entry_alpha(const Record& record, std::size_t entry) const {
    const std::int32_t tag = record.tags[entry];
    if (tag < 0) {
        return rgba_alpha(record.palette[entry]);
    }
    const Tex1::ClutAnimation& animation = player.animations[animation_of(tag)];
    std::uint32_t lowest = 255;
    // Visits the same word in each frame: word 5 of 16 entries is at 5, 21, 37 and so on. The mix
    // in `ClutPlayer::colours` never gives less than the lower of its two raw alphas, so the
    // stored frames are enough.
    for (std::size_t at = word_of(tag); at < animation.colors.size(); at += animation.entries) {
        lowest = std::min<std::uint32_t>(lowest,
                                         rgba_alpha(clut_rgba(animation.colors[at], record.cpsm)));
    }
    return lowest;
}

}  // namespace trov
