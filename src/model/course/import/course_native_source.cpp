/*
 * Builds a ZVM1 source from an edited course model and the JSON records kept beside it.
 * native_source loads the layer tables, gives each node a bare end program, lets one MeshProgram
 * replace that program for each mesh with triangles, and last hands the animated part to
 * moving_source. Mesh programs append to the shared chunk list, and a draw op names its chunk by
 * index there, so chunks must not be reordered or removed afterwards. The tables have to be read
 * before the meshes, because the set numbers in picture names are looked up in them.
 */
#include "model/course/import/course_native_source.h"

#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "core/bytes/format_error.h"
#include "model/course/import/course_packets.h"
#include "model/course/import/course_program_ops.h"
#include "model/course/import/course_texture_edit.h"
#include "model/course/import/native_reading.h"
#include "model/mesh/ops.h"

namespace trov::course {
namespace {

namespace op = zvm1::op;

constexpr std::size_t kMaterialBytes = 0x50;
constexpr std::int32_t kMaxNodes = 65535;
// The low nine bits of a material value hold a texture number plus one, and the bits of
// kMaterialBits above them pass through mat_of unchanged.
constexpr std::uint32_t kTextureBits = 0x1FF;
constexpr std::uint32_t kMaterialBits = 0xFE00;
/// The largest texture number + 1 that the nine texture bits hold below their all-ones value.
constexpr std::int64_t kMaxTextureValue = 510;
constexpr std::uint32_t kMaxChunk = 0xFFFF;

struct SetPicture {
    std::int64_t set;
    std::int64_t texture;
};

/// Digits alone; a number too long for 64 bits stays at a bound that no texture or set reaches.
std::optional<std::int64_t> decimal(std::string_view text) {
    // Far enough below the 64-bit limit that multiplying a value under a tenth of it by ten and
    // adding a digit cannot overflow.
    constexpr std::int64_t kBeyondAny = std::int64_t{1} << 62;
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Once the bound is reached, the first branch holds it there through the remaining digits.
        value = value >= kBeyondAny / 10 ? kBeyondAny : value * 10 + (c - '0');
    }
    return value;
}

/// "set<N>_<M>", or nothing for any other name, a "_cut" or "_mask" one included.
std::optional<SetPicture> set_picture(std::string_view name) {
    if (!name.starts_with("set")) {
        return std::nullopt;
    }
    name.remove_prefix(3);
    const std::size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    const auto set = decimal(name.substr(0, underscore));
    // The split is at the first underscore, so "set3_12" gives set 3 and texture 12, while
    // "set3_12_cut" leaves "12_cut" here, which decimal rejects.
    const auto texture = decimal(name.substr(underscore + 1));
    if (!set || !texture) {
        return std::nullopt;
    }
    return SetPicture{*set, *texture};
}

std::string quoted_name(const std::string& name) {
    return "\"" + name + "\"";
}

// With LOD tables present, the first of them decides the positions that set ops use; the plain
// slot table counts only when there are none.
const std::vector<std::int32_t>& set_table(const zvm1::Source& source) {
    return source.texture_lods.empty() ? source.texture_slots : source.texture_lods.front();
}

std::vector<std::int32_t> table_of(const json::Value& list) {
    std::vector<std::int32_t> out;
    for (const json::Value& item : list.items) {
        out.push_back(static_cast<std::int32_t>(table_entry(item)));
    }
    return out;
}

void read_layer_tables(zvm1::Source& source, const scene::Model& model, const json::Value& native) {
    for (const json::Value& item : native["materials"].items) {
        Bytes material = base64_of(item);
        if (material.size() != kMaterialBytes) {
            throw FormatError("course native data: a material record of 0x50 bytes");
        }
        source.materials.push_back(std::move(material));
    }
    const json::Value& sets = native["texsets"];
    // The index passed on is the set's own number, so the sets must be visited in list order and
    // none may be skipped.
    for (std::size_t i = 0; i < sets.items.size(); ++i) {
        source.texture_sets.push_back(
            edit_texture_set(base64_of(sets.items[i]), static_cast<std::uint32_t>(i), model));
    }
    source.texture_slots = table_of(native["texsetTable"]);
    for (const json::Value& table : native["lodTables"].items) {
        source.texture_lods.push_back(table_of(table));
    }
}

// Turns a set number into its place in the table, which is what a set op carries. With the table
// {4, 7, 7}, set 7 gives position 1, as the first match wins. A set that no entry names is an
// error, not a fallback.
std::int32_t position_in(const std::vector<std::int32_t>& table, std::int64_t set) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == set) {
            return static_cast<std::int32_t>(i);
        }
    }
    throw FormatError("course texture set " + std::to_string(set) + " is not in the set table");
}

// Picks the short form for chunk indices up to 255 and the two-byte form above: chunk 300 (0x12C)
// becomes kDraw16 with the bytes 2C 01.
zvm1::SourceOp draw_op(std::size_t chunk) {
    if (chunk > kMaxChunk) {
        throw FormatError("course: more than 65536 chunks");
    }
    Bytes operands;
    if (chunk > 0xFF) {
        put_u16(operands, static_cast<std::uint32_t>(chunk));
        return op_of(op::kDraw16, operands);
    }
    return op_of(op::kDraw8, {static_cast<std::uint8_t>(chunk)});
}

zvm1::SourceOp set_op(std::int32_t position) {
    if (position > static_cast<std::int32_t>(kMaxChunk)) {
        throw FormatError("course: a texture set position beyond 65535");
    }
    if (position > 0xFF) {
        Bytes operands;
        put_u16(operands, static_cast<std::uint32_t>(position));
        return op_of(op::kTextureSlot16, operands);
    }
    return op_of(op::kTextureSlot8, {static_cast<std::uint8_t>(position)});
}

/// The program of one static mesh, or nothing when it draws no packet.
class MeshProgram {
public:
    MeshProgram(zvm1::Source& source, const scene::Model& model,
                const std::vector<json::Value>& records)
        : source_(source), model_(model), records_(records) {}

    // Leaves `node` untouched when nothing was drawn, so it keeps the end program that
    // native_source put there. One builder serves many meshes, which is why ops, state and box are
    // all reset first.
    void build(const scene::Mesh& mesh, zvm1::SourceNode& node) {
        // The cull op goes in first without operands or target; both depend on the finished box
        // and op list, and close fills them in.
        ops_ = {op_of(op::kBoxCull)};
        current_ = zvm1::Draw{};
        box_ = Box{};
        for (const scene::Primitive& prim : mesh.primitives) {
            // Fewer than three indices make no triangle, so such a primitive adds neither ops nor
            // a chunk, and its record is not looked up.
            if (prim.count >= 3) {
                add_primitive(mesh, prim);
            }
        }
        if (box_.empty()) {
            return;
        }
        close(node);
    }

private:
    const json::Value& record_for(const scene::Mesh& mesh, const scene::Primitive& prim) const {
        if (prim.native_index < 0 ||
            static_cast<std::size_t>(prim.native_index) >= records_.size()) {
            throw FormatError("course mesh " + quoted_name(mesh.name) +
                              ": a material without native data");
        }
        return records_[static_cast<std::size_t>(prim.native_index)];
    }

    void add_primitive(const scene::Mesh& mesh, const scene::Primitive& prim) {
        const json::Value& record = record_for(mesh, prim);
        // The record's "set" is already a position in the table, unlike the set number in a
        // picture name, which needs position_in. It stands unless mat_of finds a set in the
        // picture's name, and -1 tells the two cases apart.
        std::int32_t position = int_of(record["set"], 0);
        int set = -1;
        const std::uint16_t material = mat_of(model_, prim, record, &set);
        if (set >= 0) {
            position = position_in(set_table(source_), set);
        }
        // State ops must precede the draw they apply to. They are differences against current_, so
        // primitives that share a state cost no further ops.
        state_ops(ops_, current_, wanted_state(record));
        // A negative position asks for no set op and leaves the set in force as it is.
        if (position >= 0 && position != current_.texture_set) {
            ops_.push_back(set_op(position));
            current_.texture_set = position;
        }
        // Static meshes have no second key frame, so a record that lists a key-frame attribute
        // makes this call throw. The call also widens box_ by the vertices it writes.
        std::vector<zvm1::SourcePacket> packets =
            packets_of(mesh.vertices, nullptr, mesh.indices, prim, record, material, box_);
        if (packets.empty()) {
            return;
        }
        // The chunk's index is the list's size before it is appended, so this line has to stay
        // ahead of the push_back below.
        ops_.push_back(draw_op(source_.chunks.size()));
        zvm1::SourceChunk chunk;
        chunk.flags = static_cast<std::uint16_t>(int_of(record["chunk"], 0));
        chunk.packets = std::move(packets);
        source_.chunks.push_back(std::move(chunk));
    }

    // Finishes the program in a fixed order: cull operands, kCullEnd, the cull target, the ops
    // that undo state changes, then kEnd.
    void close(zvm1::SourceNode& node) {
        // The operands are a count byte of 8 followed by eight corners of three floats, 97 bytes
        // in all. The bits of i choose the maximum on x, y and z: corner 5 (binary 101) takes max
        // x, min y and max z.
        Bytes corners = {8};
        for (int i = 0; i < 8; ++i) {
            put_float(corners, (i & 1) ? box_.max[0] : box_.min[0]);
            put_float(corners, (i & 2) ? box_.max[1] : box_.min[1]);
            put_float(corners, (i & 4) ? box_.max[2] : box_.min[2]);
        }
        ops_.front().operands = corners;
        ops_.push_back(op_of(op::kCullEnd));
        // The target is the index of the op that comes right after kCullEnd. With a cull op, one
        // draw and kCullEnd the size is 3, so it points at op 3, the first reset op or kEnd.
        // Taking it before kCullEnd is pushed would aim at kCullEnd itself.
        ops_.front().target = static_cast<std::uint32_t>(ops_.size());
        // Build starts each mesh from a default Draw, so the program must end by returning to
        // those defaults. The environment point is carried over from current_, which keeps
        // state_ops from writing a point op here.
        zvm1::Draw reset;
        reset.env_point_set = current_.env_point_set;
        reset.env_point = current_.env_point;
        state_ops(ops_, current_, reset);
        ops_.push_back(op_of(op::kEnd));
        node.ops = std::move(ops_);
        const float centre[3] = {(box_.min[0] + box_.max[0]) / 2, (box_.min[1] + box_.max[1]) / 2,
                                 (box_.min[2] + box_.max[2]) / 2};
        const float dx = box_.max[0] - box_.min[0];
        const float dy = box_.max[1] - box_.min[1];
        const float dz = box_.max[2] - box_.min[2];
        // Half the box's diagonal, so the sphere reaches every corner: a box of 2 by 4 by 4 has a
        // diagonal of 6 and a radius of 3. Centre and radius are stored as raw float bits.
        const float radius = std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
        node.sphere = {
            std::bit_cast<std::uint32_t>(centre[0]), std::bit_cast<std::uint32_t>(centre[1]),
            std::bit_cast<std::uint32_t>(centre[2]), std::bit_cast<std::uint32_t>(radius)};
    }

    zvm1::Source& source_;
    const scene::Model& model_;
    const std::vector<json::Value>& records_;
    std::vector<zvm1::SourceOp> ops_;
    zvm1::Draw current_;
    Box box_;
};

std::size_t node_count(const json::Value& native) {
    const json::Value& nodes = native["nodes"];
    const std::int32_t count = int_of(nodes, 0);
    if (nodes.kind != json::Value::Kind::number || count < 1 || count > kMaxNodes) {
        throw FormatError("course native data: a node count");
    }
    return static_cast<std::size_t>(count);
}

}  // namespace

std::uint16_t mat_of(const scene::Model& model, const scene::Primitive& primitive,
                     const json::Value& record, int* set) {
    const auto value = static_cast<std::uint16_t>(int_of(record["mat"], 0));
    const bool textured = primitive.texture >= 0 &&
                          static_cast<std::size_t>(primitive.texture) < model.textures.size();
    // All nine texture bits set is a value of its own that a picture must not overwrite, so it is
    // returned as it stands, just like the value of a primitive without a valid texture. `set` is
    // not written on these paths, so callers must initialise it.
    if (!textured || (value & kTextureBits) == kTextureBits) {
        return value;
    }
    const std::string& name = model.textures[static_cast<std::size_t>(primitive.texture)].name;
    const std::optional<SetPicture> picture = set_picture(name);
    if (!picture) {
        return value;
    }
    // The highest texture number accepted is 509, stored as 510; 510 would become 511, the
    // all-ones value. The set limit keeps the cast to int below exact.
    if (picture->texture + 1 > kMaxTextureValue || picture->set > 0x7FFFFFFF) {
        throw FormatError("course picture " + quoted_name(name) +
                          ": its numbers do not fit a material");
    }
    if (set) {
        *set = static_cast<int>(picture->set);
    }
    // For "set3_12" and a record value of 0x0205, the upper bits 0x0200 stay and the low nine
    // become 13, giving 0x020D.
    return static_cast<std::uint16_t>((picture->texture + 1) | (value & kMaterialBits));
}

zvm1::Source native_source(const scene::Model& model, const std::vector<json::Value>& records,
                           const json::Value& native, const zvm1::MovingParts* parts) {
    if (native.kind != json::Value::Kind::object) {
        throw FormatError("course layer without its native data");
    }
    zvm1::Source source;
    read_layer_tables(source, model, native);
    // Sized once, before any program is built, because build writes through a reference into this
    // list.
    source.nodes.resize(node_count(native));
    for (zvm1::SourceNode& node : source.nodes) {
        // Nodes that no mesh draws on still need a program that ends.
        node.ops = {op_of(op::kEnd)};
    }
    std::vector<bool> claimed(source.nodes.size(), false);
    MeshProgram program(source, model, records);
    for (const scene::Mesh& mesh : model.meshes) {
        // Meshes without primitives are passed over before the node checks, so they may lack a
        // node and do not claim one.
        if (mesh.primitives.empty()) {
            continue;
        }
        if (mesh.node < 0 || static_cast<std::size_t>(mesh.node) >= source.nodes.size()) {
            throw FormatError("course mesh " + quoted_name(mesh.name) + " without a node");
        }
        // A node holds one program, and a second mesh would overwrite the first one's, so this is
        // refused.
        if (claimed[static_cast<std::size_t>(mesh.node)]) {
            throw FormatError("course node " + std::to_string(mesh.node) +
                              " in more than one mesh");
        }
        claimed[static_cast<std::size_t>(mesh.node)] = true;
        program.build(mesh, source.nodes[static_cast<std::size_t>(mesh.node)]);
    }
    const json::Value& moving = native["moving"];
    // Runs after the static meshes so that `claimed` already lists their nodes and the moving
    // chunks follow the static ones.
    if (moving.kind == json::Value::Kind::object) {
        moving_source(source, claimed, records, model, moving, parts);
    }
    return source;
}

}  // namespace trov::course
