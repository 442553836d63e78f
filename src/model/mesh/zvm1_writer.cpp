/*
 * Serialises a source in one forward pass: header, materials, offset tables, spheres, node
 * programs, chunks, animators, then textures. An offset is known only once its target is reached,
 * so tables are first reserved as zero words and their entries patched as the data they name is
 * placed. Programs must come before animators, which point into them through the op positions kept
 * in op_starts_. Input that breaks a rule of the format throws instead of being cut to fit.
 */
#include "model/mesh/zvm1_writer.h"

#include "core/bytes/byte_writer.h"
#include "model/mesh/ops.h"
#include "model/mesh/zvm1.h"
#include "model/mesh/zvm1_layout.h"

namespace trov::zvm1 {
namespace {

constexpr std::size_t kTextureSetAlignment = 64;

std::uint16_t count16(std::uint64_t count) {
    return narrow<std::uint16_t>(count, "ZVM1: a count does not fit 16 bits");
}

// Good for one write(), since op_starts_ and the output only grow. Holds the source by reference,
// so the source must outlive it.
class ModelWriter {
public:
    explicit ModelWriter(const Source& source) : source_(source) {}

    Bytes write() {
        write_header();
        write_materials();
        const std::size_t programs = reserve_table(kProgramsField, source_.nodes.size());
        const std::size_t chunks = reserve_table(kChunksField, source_.chunks.size());
        write_spheres();
        // Programs follow one another without padding. Each adds its entry to op_starts_ in node
        // order, which lets write_animator() look it up by node index.
        for (std::size_t i = 0; i < source_.nodes.size(); ++i) {
            point_here(programs + 4 * i);
            write_program(source_.nodes[i].ops);
        }
        for (std::size_t i = 0; i < source_.chunks.size(); ++i) {
            // Packets are aligned by file position but found by their distance from the chunk's
            // start, so the start must be aligned as well for those distances to be whole
            // quadwords.
            out_.align(kQuadword);
            point_here(chunks + 4 * i);
            write_chunk(source_.chunks[i]);
        }
        write_animators();
        write_textures();
        out_.align(kQuadword);
        return out_.take();
    }

private:
    void point_here(std::size_t field) { out_.patch_u32(field, out_.size()); }

    /// Starts a table of zero words here, names it in `field` and returns its offset.
    std::size_t reserve_table(std::size_t field, std::size_t entries) {
        const std::size_t table = out_.size();
        point_here(field);
        out_.zeros(4 * entries);
        return table;
    }

    void write_header() {
        out_.text("ZVM1");
        out_.pad_to(kWrittenHeaderSize);
        out_.patch_u16(kNodeCountField, count16(source_.nodes.size()));
        out_.patch_u16(kChunkCountField, count16(source_.chunks.size()));
        out_.patch_u16(kMaterialCountField, count16(source_.materials.size()));
        out_.patch_u16(kSlotCountField, count16(source_.texture_slots.size()));
        out_.patch_u16(kTextureLodCountField, count16(source_.texture_lods.size()));
    }

    void write_materials() {
        // The field is set only when there are materials, whereas reserve_table() names its place
        // even for an empty table.
        if (!source_.materials.empty()) {
            point_here(kMaterialsField);
        }
        for (const Bytes& material : source_.materials) {
            if (material.size() != kMaterialRecordSize) {
                throw FormatError("ZVM1 material: 0x50 bytes");
            }
            out_.bytes(material);
        }
    }

    void write_spheres() {
        point_here(kSpheresField);
        for (const SourceNode& node : source_.nodes) {
            out_.write<decltype(node.sphere)>(node.sphere);
        }
    }

    // Works in two passes: the first finds where every op starts, the second writes the ops. A box
    // cull may jump forward, so its distance needs the positions of ops not yet written.
    void write_program(const std::vector<SourceOp>& ops) {
        if (ops.empty() || ops.back().opcode != op::kEnd) {
            throw FormatError("ZVM1 program: ends with op 0x00");
        }
        // Positions count from the start of the file, not of the program, because animators store
        // them as file offsets. They hold only if the program is appended exactly here, with
        // nothing written in between.
        std::vector<std::int64_t>& starts = op_starts_.emplace_back(1, out_.size());
        for (const SourceOp& each : ops) {
            const std::size_t jump_size = each.opcode == op::kBoxCull ? 2 : 0;
            starts.push_back(starts.back() + 1 + each.operands.size() + jump_size);
        }
        Bytes program;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            append_op(program, ops[i], ops[i].opcode == op::kBoxCull ? jump(ops[i], i, starts) : 0);
        }
        out_.bytes(program);
    }

    // The distance counts from the jump field itself, the last two bytes of the op. A cull at 100
    // with 4 operand bytes ends at 107, so its field is at 105, and a target at 120 gives 15. A
    // target before the field gives a negative jump.
    static std::int16_t jump(const SourceOp& cull, std::size_t index,
                             const std::vector<std::int64_t>& starts) {
        // There is one more start than there are ops, so a target equal to the op count is valid
        // and means the program's end.
        if (cull.target >= starts.size()) {
            throw FormatError("ZVM1 box cull jumps past the program");
        }
        const std::int64_t own_position = starts[index + 1] - 2;
        return narrow<std::int16_t>(starts[cull.target] - own_position,
                                    "ZVM1 box cull jumps too far");
    }

    // Reserves the header and one entry per packet, then appends the packet streams and fills in
    // each entry as its stream is placed. An entry holds the stream's offset from the chunk, its
    // length in quadwords and the material bits.
    void write_chunk(const SourceChunk& chunk) {
        const std::size_t start = out_.size();
        out_.zeros(kChunkHeaderSize + kPacketEntrySize * chunk.packets.size());
        std::size_t entry = start + kChunkHeaderSize;
        std::uint64_t vertices = 0;
        std::uint64_t triangles = 0;
        for (const SourcePacket& packet : chunk.packets) {
            const Bytes stream = write_packet_stream(packet, packet.gif);
            out_.align(kQuadword);
            out_.patch_u32(entry, out_.size() - start);
            out_.patch_u16(entry + 4, count16(stream.size() / kQuadword));
            out_.patch_u16(entry + 6, packet.mat);
            out_.bytes(stream);
            entry += kPacketEntrySize;
            vertices += packet.positions.size();
            // A strip of n vertices draws n - 2 triangles: 10 vertices in 2 strips make 6.
            triangles += packet.positions.size() - 2 * packet.strips.size();
        }
        // The totals are known only after the loop. The first 8 bytes of the header stay zero.
        out_.patch_u16(start + 8, chunk.flags);
        out_.patch_u16(start + 10, count16(chunk.packets.size()));
        out_.patch_u16(start + 12, count16(vertices));
        out_.patch_u16(start + 14, count16(triangles));
    }

    void write_animators() {
        const std::vector<SourceAnimator>& animators = source_.animators;
        if (animators.empty()) {
            return;
        }
        out_.align(kQuadword);
        // The list's first word is the animator count, so the offsets start one word in.
        const std::size_t list = reserve_table(kAnimatorsField, 1 + animators.size());
        out_.patch_u32(list, animators.size());
        for (std::size_t i = 0; i < animators.size(); ++i) {
            point_here(list + 4 * (1 + i));
            write_animator(animators[i]);
        }
    }

    // Each record is a whole number of words, with or without the flip fields, so the records stay
    // word-aligned behind the aligned list.
    void write_animator(const SourceAnimator& animator) {
        out_.u16(animator.type);
        out_.u16(count16(animator.targets.size()));
        out_.f32(animator.speed);
        if (animator.type == Zvm1::Animator::kFlip) {
            out_.u16(animator.first);
            out_.u16(animator.end);
        }
        out_.u32(animator.start);
        out_.u32(animator.start);
        for (const auto& [node, index] : animator.targets) {
            if (node >= source_.nodes.size() || index >= source_.nodes[node].ops.size()) {
                throw FormatError("ZVM1 animator target out of range");
            }
            // The op's start holds its opcode, so its first operand is one byte further on.
            out_.u32(op_starts_[node][index] + 1);
        }
    }

    // All tables are reserved before the sets, and filled only when every set has its offset.
    // Slots and LOD tables that name the same set share one copy of its data.
    void write_textures() {
        const std::vector<std::size_t> lod_tables = reserve_lod_tables();
        const std::size_t slot_table = reserve_table(kSlotsField, source_.texture_slots.size());
        std::vector<std::uint32_t> set_offsets;
        for (const Bytes& set : source_.texture_sets) {
            out_.align(kTextureSetAlignment);
            set_offsets.push_back(out_.size());
            out_.bytes(set);
        }
        fill_table(slot_table, source_.texture_slots, set_offsets);
        for (std::size_t i = 0; i < lod_tables.size(); ++i) {
            fill_table(lod_tables[i], source_.texture_lods[i], set_offsets);
        }
    }

    std::vector<std::size_t> reserve_lod_tables() {
        if (source_.texture_lods.empty()) {
            return {};
        }
        out_.align(kQuadword);
        const std::size_t list = reserve_table(kTextureLodsField, source_.texture_lods.size());
        std::vector<std::size_t> tables;
        for (const auto& table : source_.texture_lods) {
            if (table.size() != source_.texture_slots.size()) {
                throw FormatError("ZVM1 texture-LOD table: one entry per set");
            }
            // The number of tables so far is also the index of the list entry that names this one.
            tables.push_back(reserve_table(list + 4 * tables.size(), table.size()));
        }
        return tables;
    }

    void fill_table(std::size_t table, const std::vector<std::int32_t>& sets,
                    const std::vector<std::uint32_t>& set_offsets) {
        for (std::size_t slot = 0; slot < sets.size(); ++slot) {
            // The entry keeps the zero it was reserved with, which stands for no set.
            if (sets[slot] == -1) {
                continue;
            }
            // The cast turns negative values other than -1 into huge ones, so this one test
            // rejects them too.
            if (static_cast<std::size_t>(sets[slot]) >= set_offsets.size()) {
                throw FormatError("ZVM1 texture set table names no set");
            }
            out_.patch_u32(table + 4 * slot, set_offsets[sets[slot]]);
        }
    }

    const Source& source_;
    ByteWriter out_;
    std::vector<std::vector<std::int64_t>> op_starts_;  ///< Per node: each op, then the end.
};

}  // namespace

Bytes write_zvm1(const Source& source) {
    return ModelWriter(source).write();
}

// The sizes written here must match those that write_program() adds up, or jumps and animator
// targets would miss their ops. For ops other than a box cull, `jump` is ignored.
void append_op(Bytes& out, const SourceOp& source, std::int16_t jump) {
    out.push_back(source.opcode);
    out.insert(out.end(), source.operands.begin(), source.operands.end());
    if (source.opcode == op::kBoxCull) {
        out.resize(out.size() + 2);
        store_le<std::int16_t>(out, out.size() - 2, jump);
    }
}

void add32(Bytes& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    store_le<std::uint32_t>(out, out.size() - 4, value);
}

}  // namespace trov::zvm1
