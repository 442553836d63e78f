/*
 * Rebuilds the moving nodes, draw programs and animators of a layer in a zvm1::Source, from JSON
 * records and the geometry in MovingParts. MovingSource::build works in a fixed order: it reads
 * the programs and registers pieces under their recorded chunk numbers, widens that range for
 * flipbooks, appends the range as one run of chunks, and finally moves programs and animators to
 * the new numbers. Because all numbers shift by the same amount, neighbouring chunks stay
 * neighbours. A failure throws and can leave `source` and `claimed` partly changed.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/bytes/format_error.h"
#include "model/course/import/course_native_source.h"
#include "model/course/import/course_packets.h"
#include "model/course/import/course_program_ops.h"
#include "model/course/import/native_reading.h"
#include "model/mesh/ops.h"
#include "model/mesh/zvm1.h"

namespace trov::course {
namespace {

namespace op = zvm1::op;
using Kinds = zvm1::Zvm1::Animator;

constexpr std::uint32_t kMaxChunk = 0xFFFF;
constexpr const char* kChunkWithoutPart = "course moving parts: a chunk without its part";

// Little-endian: bytes 0x34, 0x12 give 0x1234. Operands that are too short throw
// std::out_of_range, not FormatError.
std::uint32_t u16_at(const Bytes& bytes, std::size_t at) {
    if (at + 2 > bytes.size()) {
        throw std::out_of_range("a draw op without its chunk");
    }
    return bytes[at] | std::uint32_t{bytes[at + 1]} << 8;
}

bool is_draw(std::uint8_t opcode) {
    return opcode == op::kDraw8 || opcode == op::kDraw16 || opcode == op::kMorphDraw;
}

// kDraw8 keeps its chunk number in one byte; the other two draw ops begin with a 16-bit number.
std::uint32_t chunk_of(const zvm1::SourceOp& o) {
    if (o.opcode == op::kDraw8) {
        if (o.operands.empty()) {
            throw std::out_of_range("a draw op without its chunk");
        }
        return o.operands[0];
    }
    return u16_at(o.operands, 0);
}

std::string node_text(std::int64_t node) {
    return "course moving parts: node " + std::to_string(node);
}

struct MovingNode {
    std::size_t index = 0;
    std::vector<zvm1::SourceOp> program;
};

// Keeps references to all its inputs, which must outlive it. Nodes, pieces and the range
// accumulate in the members, so an instance serves for one build.
class MovingSource {
public:
    MovingSource(zvm1::Source& source, std::vector<bool>& claimed,
                 const std::vector<json::Value>& records, const scene::Model& model,
                 const zvm1::MovingParts& parts)
        : source_(source), claimed_(claimed), records_(records), model_(model), parts_(parts) {}

    void build(const json::Value& moving) {
        for (const json::Value& item : moving["nodes"].items) {
            nodes_.push_back(read_node(item));
        }
        widen_by_flipbooks();
        // Taken before write_chunks makes the list longer: this is where the first moved chunk
        // will land.
        const auto base = static_cast<std::uint32_t>(source_.chunks.size());
        // The range is empty when no piece was registered and no flipbook has frames. No chunks
        // are written then, and a draw op left in a program makes renumber throw.
        if (lowest_) {
            write_chunks();
        }
        renumber(base);
        // With base 120 and lowest number 40, everything moves by 80. The shift can also be
        // negative, hence the signed type.
        write_animators(moving, lowest_ ? static_cast<std::int64_t>(base) - *lowest_ : 0);
    }

private:
    void include(std::uint32_t chunk) {
        lowest_ = std::min(lowest_.value_or(chunk), chunk);
        highest_ = std::max(highest_.value_or(chunk), chunk);
    }

    // Only the part for level of detail 0 counts. If several match, the last one is used.
    const zvm1::MovingParts::Node& part_of(std::int64_t node) const {
        const zvm1::MovingParts::Node* found = nullptr;
        for (const zvm1::MovingParts::Node& part : parts_.nodes) {
            if (part.node == node && part.lod == 0) {
                found = &part;
            }
        }
        if (!found) {
            throw FormatError(node_text(node) + " is missing");
        }
        return *found;
    }

    MovingNode read_node(const json::Value& item) {
        const std::int32_t node = int_of(item["node"], -1);
        if (node < 0 || static_cast<std::size_t>(node) >= source_.nodes.size()) {
            throw FormatError("course moving parts: a node out of range");
        }
        // `claimed` is shared with the caller, so a node it has already marked is refused. A node
        // listed twice in the moving records fails here as well.
        if (claimed_[static_cast<std::size_t>(node)]) {
            throw FormatError("course node " + std::to_string(node) + " is both moving and fixed");
        }
        claimed_[static_cast<std::size_t>(node)] = true;
        MovingNode out;
        out.index = static_cast<std::size_t>(node);
        for (const json::Value& entry : item["program"].items) {
            zvm1::SourceOp o;
            o.opcode = static_cast<std::uint8_t>(int_of(entry[0], 0) & 0xFF);
            o.operands = base64_of(entry[1]);
            o.target = static_cast<std::uint32_t>(std::max(int_of(entry[2], 0), 0));
            out.program.push_back(std::move(o));
        }
        std::array<std::uint32_t, 4>& sphere = source_.nodes[out.index].sphere;
        for (std::size_t i = 0; i < 4; ++i) {
            // Back to the raw words in which the source stores floats.
            sphere[i] = std::bit_cast<std::uint32_t>(float_of(item["sphere"][i], 0));
        }
        // Looks up the part even if the program draws nothing, so each moving node needs one.
        register_draws(out, part_of(node));
        return out;
    }

    // Pairs the n-th draw op of the program with the n-th draw of the part, and files the draw's
    // pieces under the chunk numbers the op refers to. A program with more draw ops than the part
    // has draws is an error.
    void register_draws(const MovingNode& node, const zvm1::MovingParts::Node& part) {
        float weight = 0;
        std::size_t draw_index = 0;
        for (const zvm1::SourceOp& o : node.program) {
            // The weight holds for the draws that follow until another op changes it, so the ops
            // must be read in order. It starts at 0.
            if (o.opcode == op::kMorphWeight && o.operands.size() == 4) {
                float value = 0;
                std::memcpy(&value, o.operands.data(), 4);
                weight = zvm1::clamp_weight(value);
            }
            if (!is_draw(o.opcode)) {
                continue;
            }
            if (draw_index >= part.draws.size()) {
                throw FormatError(node_text(static_cast<std::int64_t>(node.index)) + " draws more");
            }
            const zvm1::MovingParts::Draw& draw = part.draws[draw_index++];
            std::int64_t chunk = chunk_of(o);
            // A morph draw with a single piece shows just one of k consecutive chunks, picked by
            // the weight. With k = 4, weight 0.6 gives 2.4 and so chunk + 2; weight 1 would give 4
            // and is held at the last one, chunk + 3. A k of 0 leaves the number as it is.
            if (o.opcode == op::kMorphDraw && draw.pieces.size() == 1) {
                const std::uint32_t k = u16_at(o.operands, 2);
                if (k != 0) {
                    chunk += std::min<std::int64_t>(k - 1, static_cast<std::int64_t>(weight * k));
                }
            }
            // For a flipbook the pieces are numbered from the draw's base, whatever chunk the op
            // itself names.
            if (o.opcode == op::kDraw16 && flipbook(draw.animator)) {
                chunk = draw.base;
            }
            for (std::size_t j = 0; j < draw.pieces.size(); ++j) {
                const std::int64_t number = chunk + static_cast<std::int64_t>(j);
                // Pieces without primitives are not registered. If their number falls inside the
                // final range, write_chunks puts an empty chunk there.
                if (draw.pieces[j].primitives.empty() || number < 0 || number > kMaxChunk) {
                    continue;
                }
                // The first piece to claim a number keeps it, so a chunk drawn several times is
                // written once.
                if (registered_.emplace(static_cast<std::uint32_t>(number), &draw.pieces[j])
                        .second) {
                    include(static_cast<std::uint32_t>(number));
                }
            }
        }
    }

    bool flipbook(std::int32_t animator) const {
        return animator >= 0 && static_cast<std::size_t>(animator) < parts_.animators.size() &&
               parts_.animators[static_cast<std::size_t>(animator)].type == Kinds::kFlip;
    }

    // Flipbook frames are addressed as a range, so both ends must be covered even if no piece was
    // registered for them. `end` is exclusive: first 10 and end 14 include 10 and 13.
    void widen_by_flipbooks() {
        for (const zvm1::MovingParts::Animator& a : parts_.animators) {
            if (a.type == Kinds::kFlip && a.first < a.end) {
                include(a.first);
                include(a.end - 1u);
            }
        }
    }

    const json::Value& record_for(const scene::Primitive& prim) const {
        if (prim.native_index < 0 ||
            static_cast<std::size_t>(prim.native_index) >= records_.size()) {
            throw FormatError("course moving part: a material without native data");
        }
        return records_[static_cast<std::size_t>(prim.native_index)];
    }

    void write_chunks() {
        if (*highest_ - *lowest_ + source_.chunks.size() > kMaxChunk + 1) {
            throw FormatError("course: more than 65536 chunks");
        }
        // Numbers without a piece get an empty chunk, so that a chunk's distance from the lowest
        // number stays the same. If only 40 and 43 are registered, four chunks are written.
        for (std::uint32_t number = *lowest_; number <= *highest_; ++number) {
            zvm1::SourceChunk chunk;
            const auto found = registered_.find(number);
            if (found != registered_.end()) {
                fill_chunk(chunk, *found->second);
            }
            source_.chunks.push_back(std::move(chunk));
        }
    }

    void fill_chunk(zvm1::SourceChunk& chunk, const zvm1::MovingParts::Piece& piece) const {
        // A null key tells packets_of that the piece has no second set of vertices.
        const std::vector<scene::Vertex>* key =
            piece.morph_vertices.empty() ? nullptr : &piece.morph_vertices;
        Box scratch;
        for (const scene::Primitive& prim : piece.primitives) {
            // Fewer than three indices cannot form a triangle.
            if (prim.count < 3) {
                continue;
            }
            const json::Value& record = record_for(prim);
            const std::uint16_t material = mat_of(model_, prim, record, nullptr);
            // The box passed along is required by the call, but its contents are not used here.
            std::vector<zvm1::SourcePacket> packets =
                packets_of(piece.vertices, key, piece.indices, prim, record, material, scratch);
            chunk.packets.insert(chunk.packets.end(), packets.begin(), packets.end());
            // Each packet record repeats the flags of its chunk, so the last primitive written
            // sets them.
            chunk.flags = static_cast<std::uint16_t>(int_of(record["chunk"], 0));
        }
    }

    // Maps a recorded chunk number to its place in the source: with base 120 and lowest 40, number
    // 43 becomes 123. Numbers outside the written range throw, since no chunk exists for them.
    std::uint32_t moved(std::uint32_t number, std::uint32_t base) const {
        if (!lowest_ || number < *lowest_ || number > *highest_) {
            throw FormatError(kChunkWithoutPart);
        }
        return base + number - *lowest_;
    }

    void renumber(std::uint32_t base) {
        for (MovingNode& node : nodes_) {
            for (zvm1::SourceOp& o : node.program) {
                if (!is_draw(o.opcode)) {
                    continue;
                }
                const std::uint32_t index = moved(chunk_of(o), base);
                // Only the first two bytes are replaced. The operands behind them, such as the
                // count at offset 2, must survive.
                if (o.opcode == op::kMorphDraw) {
                    o.operands[0] = static_cast<std::uint8_t>(index);
                    o.operands[1] = static_cast<std::uint8_t>(index >> 8);
                } else if (o.opcode == op::kDraw8 && index <= 0xFF) {
                    o.operands = {static_cast<std::uint8_t>(index)};
                } else {
                    // Also reached by a kDraw8 whose new number no longer fits in a byte: chunk
                    // 200 moved to 300 turns into a kDraw16.
                    o.opcode = op::kDraw16;
                    o.operands.clear();
                    put_u16(o.operands, index);
                }
            }
            // The node receives its program only now, when all its draw ops carry new numbers.
            source_.nodes[node.index].ops = node.program;
        }
    }

    void write_animators(const json::Value& moving, std::int64_t shift) {
        const json::Value& records = moving["animators"];
        for (std::size_t i = 0; i < parts_.animators.size(); ++i) {
            const zvm1::MovingParts::Animator& a = parts_.animators[i];
            zvm1::SourceAnimator out;
            out.type = a.type;
            out.speed = a.speed;
            out.start = std::bit_cast<std::uint32_t>(a.start);
            out.first = a.first;
            out.end = a.end;
            // Only flipbooks with frames hold chunk numbers in first and end, so the other
            // animators are copied unchanged.
            if (a.type == Kinds::kFlip && a.first < a.end) {
                // Called for the range check alone; the result is dropped. The last frame is end -
                // 1 because `end` is exclusive.
                moved(a.first, 0);
                moved(a.end - 1u, 0);
                out.first = static_cast<std::uint16_t>(a.first + shift);
                out.end = static_cast<std::uint16_t>(a.end + shift);
                // The start moves along with the range, which keeps its distance from `first`.
                // With a shift of 80, frames 10 to 14 become 90 to 94 and a start of 11.5 becomes
                // 91.5.
                out.start = std::bit_cast<std::uint32_t>(a.start + static_cast<float>(shift));
            }
            for (const json::Value& pair : records[i]["targets"].items) {
                out.targets.emplace_back(static_cast<std::uint32_t>(int_of(pair[0], 0)),
                                         static_cast<std::uint32_t>(int_of(pair[1], 0)));
            }
            source_.animators.push_back(std::move(out));
        }
    }

    zvm1::Source& source_;
    std::vector<bool>& claimed_;
    const std::vector<json::Value>& records_;
    const scene::Model& model_;
    const zvm1::MovingParts& parts_;
    std::vector<MovingNode> nodes_;
    // Recorded chunk number to piece. The pieces belong to parts_; the map only points at them.
    std::map<std::uint32_t, const zvm1::MovingParts::Piece*> registered_;
    // Inclusive bounds of the recorded chunk numbers. include() alone sets them, so both are set
    // or both are empty.
    std::optional<std::uint32_t> lowest_;
    std::optional<std::uint32_t> highest_;
};

}  // namespace

void moving_source(zvm1::Source& source, std::vector<bool>& claimed,
                   const std::vector<json::Value>& records, const scene::Model& model,
                   const json::Value& moving, const zvm1::MovingParts* parts) {
    if (!parts) {
        throw FormatError("course layer: its moving parts are missing");
    }
    const json::Value& animators = moving["animators"];
    const std::size_t count = animators.kind == json::Value::Kind::array ? animators.items.size()
                                                                         : animators.members.size();
    // write_animators takes record i for animator i, so unequal counts are refused before anything
    // in `source` changes.
    if (count != parts->animators.size()) {
        throw FormatError("course moving parts: the animators do not match");
    }
    MovingSource(source, claimed, records, model, *parts).build(moving);
}

}  // namespace trov::course
