/*
 * Translates a packet record's draw state into program ops, writing only what changes.
 * wanted_state fills a Draw from the JSON record, with a default for each value the record lacks,
 * and state_ops compares it with the state reached so far, appends an op for each difference and
 * brings `current` up to date. Callers must pass the same `current` from one primitive to the
 * next, and any state op added to the list by other means would make it wrong. The small writers
 * above them build opcodes and low-byte-first operands.
 */
#include "model/course/import/course_program_ops.h"

#include <bit>

#include "model/course/import/native_reading.h"
#include "model/mesh/ops.h"

namespace trov::course {
namespace {

namespace op = zvm1::op;

constexpr std::uint32_t kFogValueBits = 0xFFFFFF;
constexpr std::uint8_t kMethodBits = 0x7;
constexpr std::uint8_t kFailBits = 0x3;

// Compared by bits, so a NaN equals itself and does not repeat its op each time, while 0.0 and
// -0.0 count as a change.
bool same_floats(const scene::Float4& a, const scene::Float4& b) {
    return std::bit_cast<std::array<std::uint32_t, 4>>(a) ==
           std::bit_cast<std::array<std::uint32_t, 4>>(b);
}

bool same_point(const scene::Float3& a, const scene::Float3& b) {
    return std::bit_cast<std::array<std::uint32_t, 3>>(a) ==
           std::bit_cast<std::array<std::uint32_t, 3>>(b);
}

void colour_op(std::vector<zvm1::SourceOp>& ops, const scene::Float4& c, float grey_alpha,
               std::uint8_t grey_op, std::uint8_t colour_op) {
    Bytes operands;
    // The one-float form carries no alpha, so it fits only when the alpha equals the one given for
    // that op. For env_c0 that is 1: (0.5, 0.5, 0.5, 1) takes 4 bytes, while the same grey with
    // alpha 0.8 needs all 16.
    if (c[0] == c[1] && c[1] == c[2] && c[3] == grey_alpha) {
        put_float(operands, c[0]);
        ops.push_back(op_of(grey_op, operands));
        return;
    }
    for (const float v : c) {
        put_float(operands, v);
    }
    ops.push_back(op_of(colour_op, operands));
}

void switch_op(std::vector<zvm1::SourceOp>& ops, std::uint8_t have, std::uint8_t want,
               std::uint8_t on, std::uint8_t off) {
    if (have != want) {
        ops.push_back(op_of(want ? on : off));
    }
}

}  // namespace

zvm1::SourceOp op_of(std::uint8_t opcode, const Bytes& operands) {
    zvm1::SourceOp out;
    out.opcode = opcode;
    out.operands = operands;
    return out;
}

// Low byte first; bits above the sixteenth are dropped, so callers check the range beforehand.
void put_u16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_u32(Bytes& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

void put_float(Bytes& out, float value) {
    put_u32(out, std::bit_cast<std::uint32_t>(value));
}

zvm1::Draw wanted_state(const json::Value& record) {
    zvm1::Draw d;
    d.alpha = byte_of(record["alpha"][0], zvm1::kBlendAlpha);
    d.fix = byte_of(record["alpha"][1], 0);
    d.fb_mask = word_of(record["fbMask"], 0);
    const json::Value& test = record["alphaTest"];
    d.alpha_test = flag_of(test[0], true) ? 1 : 0;
    d.alpha_method = byte_of(test[1], zvm1::kTestGreater) & kMethodBits;
    d.alpha_ref = byte_of(test[2], 0x20);
    d.alpha_fail = byte_of(test[3], zvm1::kFailKeepNothing) & kFailBits;
    d.dest_alpha_test = flag_of(record["destAlphaTest"], false) ? 1 : 0;
    d.depth_write = flag_of(record["depthWrite"], true) ? 1 : 0;
    d.depth_test = flag_of(record["depthTest"], true) ? 1 : 0;
    d.cull = flag_of(record["cull"], true) ? 1 : 0;
    // The key's presence turns fog on, not its value, so a fog colour of 0 still counts as fog.
    if (record.has("fog")) {
        d.fog = 1;
        d.fog_colour = word_of(record["fog"], 0) & kFogValueBits;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        d.env_c0[i] = float_of(record["envC0"][i], 1);
        d.env_c1[i] = float_of(record["envC1"][i], 0);
    }
    const json::Value& point = record["point"];
    // A point is taken only with exactly three parts. Otherwise env_point_set keeps its default,
    // and state_ops writes no point op.
    if (point.kind == json::Value::Kind::array ? point.items.size() == 3
                                               : point.members.size() == 3) {
        d.env_point_set = 1;
        for (std::size_t i = 0; i < 3; ++i) {
            d.env_point[i] = float_of(point[i], 0);
        }
    }
    return d;
}

void state_ops(std::vector<zvm1::SourceOp>& ops, zvm1::Draw& current, const zvm1::Draw& wanted) {
    // One op carries both values, so a change in either writes the pair. The alpha method and
    // reference below work the same way.
    if (current.alpha != wanted.alpha || current.fix != wanted.fix) {
        ops.push_back(op_of(op::kBlend, {wanted.alpha, wanted.fix}));
    }
    if (current.fb_mask != wanted.fb_mask) {
        Bytes mask;
        put_u32(mask, wanted.fb_mask);
        ops.push_back(op_of(op::kFrameMask, mask));
    }
    switch_op(ops, current.alpha_test, wanted.alpha_test, op::kAlphaTestOn, op::kAlphaTestOff);
    if (current.alpha_method != wanted.alpha_method || current.alpha_ref != wanted.alpha_ref) {
        ops.push_back(op_of(op::kAlphaFunction, {wanted.alpha_method, wanted.alpha_ref}));
    }
    if (current.alpha_fail != wanted.alpha_fail) {
        ops.push_back(op_of(op::kAlphaFail, {wanted.alpha_fail}));
    }
    switch_op(ops, current.dest_alpha_test, wanted.dest_alpha_test, op::kDestAlphaTestOn,
              op::kDestAlphaTestOff);
    switch_op(ops, current.depth_write, wanted.depth_write, op::kDepthWriteOn, op::kDepthWriteOff);
    switch_op(ops, current.depth_test, wanted.depth_test, op::kDepthTestOn, op::kDepthTestOff);
    switch_op(ops, current.cull, wanted.cull, op::kCullOn, op::kCullOff);
    // The colour matters only while fog is wanted; with fog off on both sides, differing colours
    // write nothing.
    const bool fog_changes =
        current.fog != wanted.fog || (wanted.fog && current.fog_colour != wanted.fog_colour);
    if (fog_changes) {
        Bytes value;
        put_u32(value, wanted.fog_colour);
        ops.push_back(wanted.fog ? op_of(op::kFogColour, value) : op_of(op::kRestoreFog));
    }
    if (!same_floats(current.env_c0, wanted.env_c0)) {
        colour_op(ops, wanted.env_c0, 1, op::kEnvGrey0, op::kEnvColour0);
    }
    if (!same_floats(current.env_c1, wanted.env_c1)) {
        colour_op(ops, wanted.env_c1, 0, op::kEnvGrey1, op::kEnvColour1);
    }
    // There is no op for dropping a point. A state without one writes nothing, yet `current` then
    // forgets the old point, so the next state that wants a point writes it even if it is the
    // same.
    const bool point_changes =
        wanted.env_point_set &&
        (!current.env_point_set || !same_point(current.env_point, wanted.env_point));
    if (point_changes) {
        Bytes point;
        for (const float v : wanted.env_point) {
            put_float(point, v);
        }
        ops.push_back(op_of(op::kEnvPoint, point));
    }
    // The cast copies only the DrawState part, so members that Draw adds keep their values. The
    // environment point is one of those and must be copied by hand, or the next comparison would
    // use a stale point.
    static_cast<zvm1::DrawState&>(current) = wanted;
    current.env_point_set = wanted.env_point_set;
    current.env_point = wanted.env_point;
}

}  // namespace trov::course
