/*
 * Writes the draw state, packet headers and tables of a ZVM1 model as JSON texts. native_json
 * parses the bytes once and derives the Source from the parsed model; packet_record then joins
 * each recipe with the packet it names, and layer_record covers what belongs to the whole layer.
 * Binary blocks are written as base64. Packet text i belongs to recipe i, so the order of the
 * recipes must be kept.
 */
#include "model/course/course_native_json.h"

#include <bit>

#include "core/bytes/base64.h"
#include "model/mesh/zvm1.h"
#include "model/mesh/zvm1_source.h"

namespace trov::course {
namespace {

using json::Value;

Value number(double value) {
    return Value::of_number(value);
}

Value array_of(std::vector<Value> items) {
    Value out;
    out.kind = Value::Kind::array;
    out.items = std::move(items);
    return out;
}

/// Null for an empty list, as the records have always been written.
Value array_or_null(std::vector<Value> items) {
    return items.empty() ? Value{} : array_of(std::move(items));
}

/// Table entries as their unsigned values, so that -1 (none) reads back as none.
Value integers(const std::vector<std::int32_t>& values) {
    std::vector<Value> items;
    for (const std::int32_t v : values) {
        // -1 is written as 4294967295, which a double holds exactly.
        items.push_back(number(static_cast<std::uint32_t>(v)));
    }
    return array_or_null(std::move(items));
}

Value attributes_of(const zvm1::SourcePacket& p) {
    // The order must match kAttributes, since the name is looked up by the same index. A packet
    // with normals and uvs gives ["normal", "uv"]. Plain positions have no entry because they are
    // not optional.
    const bool present[8] = {!p.key1_positions.empty(), !p.normals.empty(),
                             !p.key1_normals.empty(),   !p.colours.empty(),
                             !p.key1_colours.empty(),   !p.uvs.empty(),
                             !p.key1_uvs.empty(),       !p.env_normals.empty()};
    std::vector<Value> names;
    for (std::size_t i = 0; i < kAttributes.size(); ++i) {
        if (present[i]) {
            names.push_back(Value::of_string(kAttributes[i]));
        }
    }
    return array_or_null(std::move(names));
}

// Returns a reference into `source`, which must outlive it. When there are tables per level of
// detail, the first one stands in for the plain table.
const std::vector<std::int32_t>& set_table(const zvm1::Source& source) {
    return source.texture_lods.empty() ? source.texture_slots : source.texture_lods.front();
}

// The first match wins and a set that is not in the table gives -1. In {7, 3, 3}, set 3 is at
// position 1.
Value set_position(const std::vector<std::int32_t>& table, std::int32_t set) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == set) {
            return number(static_cast<double>(i));
        }
    }
    return number(-1);
}

Value packet_record(const zvm1::Source& source, const zvm1::PacketRecipe& recipe) {
    const zvm1::Draw& draw = recipe.draw;
    const zvm1::SourceChunk& chunk = source.chunks.at(draw.chunk);
    const zvm1::SourcePacket& packet = chunk.packets.at(static_cast<std::size_t>(recipe.packet));
    Value r = Value::empty_object();
    r.set("chunk", number(chunk.flags));
    r.set("mat", number(packet.mat));
    r.set("gif", array_of({number(packet.gif[0]), number(packet.gif[1]), number(packet.gif[2])}));
    r.set("attributes", attributes_of(packet));
    r.set("set", set_position(set_table(source), draw.texture_set));
    r.set("alpha", array_of({number(draw.alpha), number(draw.fix)}));
    r.set("fbMask", number(draw.fb_mask));
    r.set("alphaTest", array_of({number(draw.alpha_test), number(draw.alpha_method),
                                 number(draw.alpha_ref), number(draw.alpha_fail)}));
    r.set("destAlphaTest", number(draw.dest_alpha_test));
    r.set("depthWrite", number(draw.depth_write));
    r.set("depthTest", number(draw.depth_test));
    r.set("cull", number(draw.cull));
    // The key is left out unless the state is exactly 1, so its absence carries meaning. The same
    // holds for "point" below.
    if (draw.fog == 1) {
        r.set("fog", number(draw.fog_colour));
    }
    r.set("envC0", number_list(draw.env_c0.data(), 4));
    r.set("envC1", number_list(draw.env_c1.data(), 4));
    if (draw.env_point_set == 1) {
        r.set("point", number_list(draw.env_point.data(), 3));
    }
    return r;
}

Value base64_list(const std::vector<Bytes>& blocks) {
    std::vector<Value> items;
    for (const Bytes& block : blocks) {
        items.push_back(Value::of_string(base64_encode(block)));
    }
    return array_or_null(std::move(items));
}

Value program_of(const zvm1::SourceNode& node) {
    std::vector<Value> ops;
    for (const zvm1::SourceOp& op : node.ops) {
        // The three values are read back by position when the layer is imported: opcode, operands,
        // target. Their order is part of the format.
        ops.push_back(array_of(
            {number(op.opcode), Value::of_string(base64_encode(op.operands)), number(op.target)}));
    }
    return array_or_null(std::move(ops));
}

Value moving_record(const zvm1::Zvm1& model, const zvm1::Source& source) {
    std::vector<Value> nodes;
    for (const std::uint32_t index : model.animated_nodes()) {
        const zvm1::SourceNode& node = source.nodes.at(index);
        float sphere[4];
        for (std::size_t i = 0; i < 4; ++i) {
            // The source keeps the sphere as raw 32-bit words. Reinterpreting the bits gives the
            // float, so 0x3F800000 is written as 1 and not as 1065353216; the import reverses
            // this.
            sphere[i] = std::bit_cast<float>(node.sphere[i]);
        }
        Value n = Value::empty_object();
        n.set("node", number(index));
        n.set("sphere", number_list(sphere, 4));
        n.set("program", program_of(node));
        nodes.push_back(std::move(n));
    }
    std::vector<Value> animators;
    for (const zvm1::SourceAnimator& animator : source.animators) {
        std::vector<Value> targets;
        for (const auto& [first, second] : animator.targets) {
            targets.push_back(array_of({number(first), number(second)}));
        }
        Value a = Value::empty_object();
        a.set("targets", array_or_null(std::move(targets)));
        // An animator without targets still gets its entry, because the import pairs entries with
        // animators by index and compares the counts. Type, speed and range are not recorded here;
        // the import takes them from the moving parts.
        animators.push_back(std::move(a));
    }
    Value moving = Value::empty_object();
    moving.set("nodes", array_or_null(std::move(nodes)));
    moving.set("animators", array_of(std::move(animators)));
    return moving;
}

Value layer_record(const zvm1::Zvm1& model, const zvm1::Source& source) {
    Value r = Value::empty_object();
    r.set("nodes", number(static_cast<double>(source.nodes.size())));
    r.set("materials", base64_list(source.materials));
    r.set("texsets", base64_list(source.texture_sets));
    r.set("texsetTable", integers(source.texture_slots));
    // These tables come in addition to texsetTable. When they exist, set_position refers to the
    // first of them.
    if (!source.texture_lods.empty()) {
        std::vector<Value> tables;
        for (const std::vector<std::int32_t>& table : source.texture_lods) {
            tables.push_back(integers(table));
        }
        r.set("lodTables", array_of(std::move(tables)));
    }
    // The moving nodes are recorded only together with animators; a layer that has none gets no
    // "moving" key.
    if (!source.animators.empty()) {
        r.set("moving", moving_record(model, source));
    }
    return r;
}

}  // namespace

// `values` must point to at least three floats, and to four whenever `n` is not 3, because `n` is
// only compared with 3 and does not drive a loop.
json::Value number_list(const float* values, std::size_t n) {
    std::vector<Value> items = {number(values[0]), number(values[1]), number(values[2])};
    if (n != 3) {
        items.push_back(number(values[3]));
    }
    return array_of(std::move(items));
}

NativeJson native_json(ByteSpan zvm1_model, const std::vector<zvm1::PacketRecipe>& recipes) {
    const zvm1::Zvm1 model = zvm1::Zvm1::parse(zvm1_model);
    const zvm1::Source source = zvm1::source_of(model);
    NativeJson out;
    for (const zvm1::PacketRecipe& recipe : recipes) {
        out.packets.push_back(packet_record(source, recipe).dump());
    }
    out.layer = layer_record(model, source).dump();
    return out;
}

}  // namespace trov::course
