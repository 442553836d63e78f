/*
 * Parses a ZVM1 model into tables and answers questions about them. Zvm1::parse checks the magic
 * and the smallest size, then a ModelReader follows the header's offsets and fills one Zvm1, which
 * it moves out at the end. Node programs and packet contents are not decoded here; the tables keep
 * their offsets. The reader's steps share a budget and a map of known texture sets, and chunks
 * must be read before skin matrices, whose end may depend on them.
 */
#include "model/mesh/zvm1.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/bytes/budget.h"
#include "model/mesh/zvm1_layout.h"

namespace trov::zvm1 {
namespace {

class ModelReader {
public:
    // The model views the same bytes, which packet_bytes slices later.
    explicit ModelReader(ByteSpan bytes) : bytes_(bytes) { model_.data = bytes; }

    Zvm1 read() {
        read_nodes();
        model_.materials = read_materials(field(kMaterialsField));
        read_paint_sets();
        for (std::size_t i = 0; i < count(kChunkCountField); ++i) {
            model_.chunks.push_back(read_chunk(entry(field(kChunksField), i)));
        }
        // Must follow the chunks: their offsets help to find where the matrices end.
        read_skin_matrices();
        read_animators();
        read_texture_tables();
        return std::move(model_);
    }

private:
    std::size_t count(std::size_t at) const { return read_u16(bytes_, at); }
    std::size_t field(std::size_t at) const { return read_u32(bytes_, at); }

    /// An entry of a table of offsets; an absent table holds zeros.
    std::uint32_t entry(std::size_t table, std::size_t index) const {
        return table == 0 ? 0 : read_u32(bytes_, table + 4 * index);
    }

    bool entry_fits(std::size_t table, std::size_t index) const {
        return fits(bytes_, table + 4 * index, 4);
    }

    void read_nodes() {
        using Sphere = std::array<std::uint32_t, 4>;
        const std::size_t spheres = field(kSpheresField);
        // `nodes` and `spheres` grow together, so one node number indexes both; a model without
        // spheres gets zeros.
        for (std::size_t i = 0; i < count(kNodeCountField); ++i) {
            model_.nodes.push_back(entry(field(kProgramsField), i));
            model_.spheres.push_back(
                spheres == 0 ? Sphere{} : read_le<Sphere>(bytes_, spheres + i * sizeof(Sphere)));
        }
    }

    // A table offset of 0 gives an empty list. Paint sets come through here too, so each present
    // set holds as many records as the model has materials.
    std::vector<Material> read_materials(std::size_t table) {
        std::vector<Material> materials;
        for (std::size_t i = 0; table != 0 && i < count(kMaterialCountField); ++i) {
            const std::size_t record = table + i * kMaterialRecordSize;
            // Records are 80 bytes apart but only the first 72 are read, so the last one may lack
            // its tail.
            if (!fits(bytes_, record, sizeof(Material))) {
                throw FormatError("ZVM1 material out of range");
            }
            budget_.spend(sizeof(Material));
            materials.push_back(read_le<Material>(bytes_, record));
        }
        return materials;
    }

    void read_paint_sets() {
        const std::size_t list = field(kPaintSetsField);
        const std::size_t sets = list == 0 ? 0 : count(kPaintSetCountField);
        // A list that runs off the end of the file is cut short there, not refused.
        for (std::size_t i = 0; i < sets && entry_fits(list, i); ++i) {
            model_.paint_sets.push_back(read_materials(entry(list, i)));
        }
    }

    Chunk read_chunk(std::size_t at) {
        Chunk chunk;
        chunk.offset = at;
        chunk.flags = read_u16(bytes_, at + 8);
        chunk.vertex_count = read_u16(bytes_, at + 12);
        chunk.triangle_count = read_u16(bytes_, at + 14);
        for (std::size_t k = 0; k < count(at + 10); ++k) {
            const std::size_t record = at + kChunkHeaderSize + k * kPacketEntrySize;
            // Packet offsets count from the chunk, not the file. In a chunk at 0x400 the second
            // entry lies at 0x418, and a stored 0x40 there means a packet at 0x440.
            const std::size_t offset = at + read_u32(bytes_, record);
            const std::uint32_t qwc = read_u16(bytes_, record + 4);
            const std::uint32_t mat = read_u16(bytes_, record + 6);
            if (!fits(bytes_, offset, qwc * kQuadword)) {
                throw FormatError("ZVM1 packet out of range");
            }
            budget_.spend(sizeof(Packet));
            chunk.packets.push_back({static_cast<std::uint32_t>(offset), qwc, mat});
        }
        return chunk;
    }

    /// Their number is not stored: they run up to whichever table comes next.
    void read_skin_matrices() {
        // The smallest accepted header ends just before this field, so its presence is tested
        // first.
        const std::size_t table =
            fits(bytes_, kSkinMatricesField, 4) ? field(kSkinMatricesField) : 0;
        if (table == 0) {
            return;
        }
        std::size_t end = bytes_.size();
        const auto stop_at = [&](std::size_t offset) {
            // Offsets at or before the table cannot end it, which also discards the 0 of absent
            // tables. With the table at 0x1000, others at 0x800 and 0x1800 and the file's end at
            // 0x2000, `end` becomes 0x1800.
            end = offset > table ? std::min(end, offset) : end;
        };
        for (std::size_t at = kProgramsField; at <= kAnimatorsField; at += 4) {
            stop_at(field(at));
        }
        for (const Chunk& chunk : model_.chunks) {
            stop_at(chunk.offset);
        }
        constexpr std::size_t kSize = sizeof(scene::Matrix);
        // A partial matrix before `end` is left out.
        for (std::size_t at = table; at + kSize <= end; at += kSize) {
            model_.skin_matrices.push_back(read_le<scene::Matrix>(bytes_, at));
        }
    }

    void read_animators() {
        const std::size_t list = field(kAnimatorsField);
        if (list == 0 || !fits(bytes_, list, 4)) {
            return;
        }
        // Word 0 of the list is the count, so entries start at index 1.
        for (std::size_t i = 1; i <= field(list) && entry_fits(list, i); ++i) {
            model_.animators.push_back(read_animator(entry(list, i)));
        }
    }

    // The record starts with type, target count and speed. A kFlip record then has `first` and
    // `end`, which push its start value from byte 8 to 12 and its targets from byte 16 to 20.
    Zvm1::Animator read_animator(std::size_t at) {
        const auto require = [&](std::size_t size) {
            if (!fits(bytes_, at, size)) {
                throw FormatError("ZVM1 animator out of range");
            }
        };
        require(16);
        Zvm1::Animator animator;
        animator.type = read_u16(bytes_, at);
        animator.speed = read_f32(bytes_, at + 4);
        const bool flip = animator.type == Zvm1::Animator::kFlip;
        if (flip) {
            animator.first = read_u16(bytes_, at + 8);
            animator.end = read_u16(bytes_, at + 10);
        }
        animator.start = read_u32(bytes_, at + (flip ? 12 : 8));
        const std::size_t head = flip ? 20 : 16;
        const std::size_t targets = count(at + 2);
        budget_.spend(sizeof animator + 4 * targets);
        for (std::size_t i = 0; i < targets; ++i) {
            // Checked per target: a kFlip record with two targets needs 20 + 8 = 28 bytes.
            require(head + 4 * (i + 1));
            const std::uint32_t target = read_u32(bytes_, at + head + 4 * i);
            if (!fits(bytes_, target, 4)) {
                throw FormatError("ZVM1 animator target out of range");
            }
            animator.targets.push_back(target);
        }
        return animator;
    }

    void read_texture_tables() {
        // The slot table goes in first so that there is at least one table even without levels of
        // detail. If there are levels, level 0 replaces it, since resize(1) changes nothing.
        model_.texture_lods.push_back(read_texture_table(field(kSlotsField)));
        const std::size_t list = field(kTextureLodsField);
        for (std::size_t i = 0; list != 0 && i < count(kTextureLodCountField); ++i) {
            model_.texture_lods.resize(i + 1);
            model_.texture_lods[i] = read_texture_table(entry(list, i));
        }
    }

    std::vector<std::int32_t> read_texture_table(std::size_t table) {
        std::vector<std::int32_t> sets(count(kSlotCountField));
        budget_.spend(sets.size() * sizeof sets[0]);
        for (std::size_t slot = 0; slot < sets.size(); ++slot) {
            const std::uint32_t offset = entry(table, slot);
            // An absent table makes every entry 0, so all of its slots become -1.
            sets[slot] = offset == 0 ? -1 : texture_set_at(offset);
        }
        return sets;
    }

    std::int32_t texture_set_at(std::uint32_t offset) {
        if (offset >= bytes_.size()) {
            throw FormatError("ZVM1 texture set out of range");
        }
        // The index offered is the place the offset will take if it is new; a repeated offset
        // keeps its first index, so `texture_sets` has no duplicates.
        const auto [known, added] = set_indices_.try_emplace(offset, model_.texture_sets.size());
        if (added) {
            model_.texture_sets.push_back(offset);
        }
        return known->second;
    }

    ByteSpan bytes_;
    Zvm1 model_;
    // One allowance for the whole parse. Table entries may point at the same bytes many times, so
    // the file's size alone does not bound the output.
    Budget budget_{kParseLimit, kModelTooLarge};
    std::map<std::uint32_t, std::int32_t> set_indices_;
};

}  // namespace

bool Zvm1::is_zvm1(ByteSpan bytes) {
    // 64 bytes cover each header field up to and including kAnimatorsField, so those are read
    // without a check of their own.
    return bytes.size() >= kSmallestModel && has_magic(bytes, "ZVM1");
}

Zvm1 Zvm1::parse(ByteSpan bytes) {
    if (!is_zvm1(bytes)) {
        throw FormatError("not a ZVM1 model");
    }
    return ModelReader(bytes).read();
}

ByteSpan Zvm1::packet_bytes(const Packet& packet) const {
    return slice(data, packet.offset, packet.qwc * kQuadword);
}

std::vector<std::uint32_t> Zvm1::animated_nodes() const {
    std::map<std::uint32_t, std::uint32_t> node_at;
    for (std::uint32_t node = 0; node < nodes.size(); ++node) {
        if (nodes[node] != 0) {
            node_at[nodes[node]] = node;
        }
    }
    std::set<std::uint32_t> animated;
    for (const Animator& animator : animators) {
        for (const std::uint32_t target : animator.targets) {
            // A target belongs to the last program that starts at or before it. With programs at
            // 0x100 and 0x200, target 0x1F0 falls in the first, and 0x80 in none.
            if (const auto after = node_at.upper_bound(target); after != node_at.begin()) {
                animated.insert(std::prev(after)->second);
            }
        }
    }
    return {animated.begin(), animated.end()};
}

const std::vector<std::int32_t>& Zvm1::texture_table(std::int32_t texture_lod) const {
    // With three tables, level -1 gives table 0 and level 5 gives table 2. The list must not be
    // empty, or `size() - 1` would wrap; parse ensures that.
    return texture_lods[std::min<std::size_t>(std::max(texture_lod, 0), texture_lods.size() - 1)];
}

}  // namespace trov::zvm1
