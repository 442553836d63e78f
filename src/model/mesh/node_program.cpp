// The interpreter of node programs. It trusts nothing: every read is checked, every loop bounded.

#include <bit>
#include <optional>

#include "core/bytes/budget.h"
#include "model/mesh/ops.h"
#include "model/mesh/zvm1.h"
#include "model/scene/transform.h"

namespace trov::zvm1 {
namespace {

constexpr const char* kEndless = "ZVM1 program does not terminate";
// The outermost node has depth 0, so 17 nodes can be nested before run_node throws.
constexpr int kMaxCallDepth = 16;
// Each nested expansion recurses through walk, execute and expand, so this bounds the native stack
// within one walk.
constexpr int kMaxExpansionDepth = 64;
constexpr std::uint64_t kStepsPerWalk = 99'999;
/// Calls multiply the steps of a walk, so the whole run has a budget too.
constexpr std::uint64_t kStepsPerRun = 2'000'000;
// Charged on top of the op's own step, so a draw costs 9 and a run's budget covers at most 222,222
// of them.
constexpr std::uint64_t kStepsPerDraw = 8;

// Switches of kinds 1 to 8 also set the morph weight from the callback; kinds 9 and 10 only
// branch.
constexpr std::uint16_t kLastMorphKind = 8;
constexpr std::uint16_t kFirstExpandedKind = 7;

/// A place in the model's bytes. A jump can take it below zero, where it wraps out of range.
using Position = std::uint64_t;

/// What all the walks of one run share.
struct Run {
    // The stack and the draws are references, so a called node works on its caller's matrices, and
    // pushes or matrix changes that it does not undo remain after it returns. The stack must hold
    // at least one matrix throughout, because drawing and matrix ops use its top unchecked.
    const Zvm1& model;
    const RunParams& params;
    std::vector<scene::Matrix>& stack;
    std::vector<Draw>& draws;
    Budget budget{kStepsPerRun, kEndless};
};

/// One walk of one node's program.
class Walk {
public:
    // The fog at entry doubles as the saved fog, so a restore without an earlier save brings back
    // what the walk began with.
    Walk(Run& run, int depth, const DrawState& state, const Branches& branches)
        : run_(run),
          bytes_(run.model.data),
          slots_(run.model.texture_table(run.params.texture_lod)),
          depth_(depth),
          saved_fog_{state.fog_colour, state.fog} {
        static_cast<DrawState&>(now_) = state;
        now_.texture_set = slots_.empty() ? 0 : slots_[0];
        // Inherited from the caller, so draws of a called node stay tied to the switch branches
        // that led to the call.
        now_.branches = branches;
    }

    /// Returns the drawing state that the program leaves.
    DrawState run_node(std::uint32_t node) {
        if (node >= run_.model.nodes.size()) {
            throw FormatError("ZVM1 node index out of range");
        }
        // Also what stops a node that calls itself.
        if (depth_ > kMaxCallDepth) {
            throw FormatError("ZVM1 node call depth exceeded");
        }
        walk(run_.model.nodes[node], std::nullopt);
        return now_;
    }

private:
    struct Fog {
        std::uint32_t colour;
        std::uint8_t on;
    };

    // Without an end, the loop stops only at an end op or an unknown opcode. With one, `at` must
    // land on it exactly; a jump past it keeps walking. An end op inside an expanded branch ends
    // just that branch, and expand goes on with the next.
    void walk(Position at, std::optional<Position> end) {
        while (at != end) {
            // Position is unsigned, so a jump to before the first byte becomes a huge value and
            // this one test catches both directions.
            if (at >= bytes_.size()) {
                throw FormatError("ZVM1 program ran off the end");
            }
            const std::uint8_t opcode = bytes_[at];
            if (opcode == op::kEnd || opcode > op::kLast) {
                return;
            }
            steps_.spend(1);
            run_.budget.spend(1);
            at = execute(opcode, at + 1);
        }
    }

    /// Runs the op whose operands start at `at`, and returns where the next one is.
    Position execute(std::uint8_t opcode, Position at) {
        // The ops handled here work out their own successor. They include each one whose entry in
        // the size table is negative, so the fixed size added at the bottom is never a marker.
        switch (opcode) {
        case op::kSwitch:
            return follow_switch(at);
        case op::kLodSelect:
            // Skips the 16 unread bytes to reach the count.
            return select_lod(at + 16);
        case op::kJump8:
        case op::kJump16:
            return jump_target(opcode, at);
        case op::kBoxCull:
            // Steps over the count byte, the boxes and the 2-byte jump without taking it, so
            // guarded draws are emitted whatever the boxes say. Two boxes give 1 + 24 + 2 = 27
            // bytes.
            return at + 3 + 12 * read_u8(bytes_, at);
        }
        // Depends on the matrix opcodes being contiguous, from 15 to 22.
        if (opcode >= op::kLoadMatrix && opcode <= op::kRotateZ) {
            place(opcode, at);
        } else {
            act(opcode, at);
        }
        return at + fixed_operand_bytes(opcode);
    }

    void act(std::uint8_t opcode, Position at) {
        switch (opcode) {
        case op::kCall8:
            return call(read_u8(bytes_, at));
        case op::kCall16:
            return call(read_u16(bytes_, at));
        case op::kDraw8:
            emit(read_u8(bytes_, at), at);
            return;
        case op::kDraw16:
            // The operand is read even when a patch replaces it, since value_or evaluates its
            // argument. The mask cuts a patch word to the operand's 16 bits.
            emit(patched(at).value_or(read_u16(bytes_, at)) & 0xFFFF, at);
            return;
        case op::kMorphWeight:
            // Channel 0 marks a weight that came from the program and not from the callback.
            return set_morph(0, patched_float(at));
        case op::kMorphDraw:
            return emit_morph(at);
        case op::kPush:
            return run_.stack.push_back(run_.stack.back());
        case op::kPop:
            // Popping the last matrix leaves it in place, which keeps back() valid.
            return run_.stack.resize(std::max<std::size_t>(run_.stack.size() - 1, 1));
        case op::kTextureSlot8:
            return select_slot(read_u8(bytes_, at));
        case op::kTextureSlot16:
            return select_slot(read_u16(bytes_, at));
        default:
            set_pixel_state(opcode, at);
            // Both setters see each remaining opcode, and one that neither knows changes nothing;
            // execute still steps over its operands.
            set_colour_state(opcode, at);
        }
    }

    void set_pixel_state(std::uint8_t opcode, Position at) {
        switch (opcode) {
        case op::kDepthTestOn:
        case op::kDepthTestOff:
            now_.depth_test = opcode == op::kDepthTestOn;
            break;
        case op::kAlphaTestOn:
        case op::kAlphaTestOff:
            now_.alpha_test = opcode == op::kAlphaTestOn;
            break;
        case op::kDestAlphaTestOn:
        case op::kDestAlphaTestOff:
            now_.dest_alpha_test = opcode == op::kDestAlphaTestOn;
            break;
        case op::kDepthWriteOn:
        case op::kDepthWriteOff:
            now_.depth_write = opcode == op::kDepthWriteOn;
            break;
        case op::kCullOn:
        case op::kCullOff:
            now_.cull = opcode == op::kCullOn;
            break;
        case op::kAlphaFunction:
            now_.alpha_method = read_u8(bytes_, at) & 7;
            now_.alpha_ref = read_u8(bytes_, at + 1);
            break;
        case op::kAlphaFail:
            now_.alpha_fail = read_u8(bytes_, at) & 3;
            break;
        case op::kBlend:
            now_.alpha = read_u8(bytes_, at);
            now_.fix = read_u8(bytes_, at + 1);
            break;
        case op::kFrameMask:
            now_.fb_mask = read_u32(bytes_, at);
            break;
        }
    }

    void set_colour_state(std::uint8_t opcode, Position at) {
        switch (opcode) {
        case op::kFogColour:
            // Setting a colour also turns fog on. The top byte of the operand is dropped.
            set_fog({read_u32(bytes_, at) & 0xFFFFFF, 1});
            break;
        case op::kSaveFog:
            // There is one saved value per walk: a second save overwrites the first, and saves in
            // a called node do not reach its caller.
            saved_fog_ = {now_.fog_colour, now_.fog};
            break;
        case op::kRestoreFog:
            set_fog(saved_fog_);
            break;
        case op::kEnvPoint:
            now_.env_point = read_le<scene::Float3>(bytes_, at);
            now_.env_point_set = 1;
            break;
        case op::kEnvGrey0:
            now_.env_c0 = grey(at, 1);
            break;
        case op::kEnvGrey1:
            now_.env_c1 = grey(at, 0);
            break;
        case op::kEnvColour0:
            now_.env_c0 = read_le<scene::Float4>(bytes_, at);
            break;
        case op::kEnvColour1:
            now_.env_c1 = read_le<scene::Float4>(bytes_, at);
            break;
        }
    }

    scene::Float4 grey(Position at, float alpha) const {
        const float level = read_f32(bytes_, at);
        return {level, level, level, alpha};
    }

    void set_fog(Fog fog) {
        now_.fog_colour = fog.colour;
        now_.fog = fog.on;
    }

    void set_morph(std::uint8_t channel, float weight) {
        morph_channel_ = channel;
        morph_weight_ = weight;
    }

    void select_slot(std::size_t slot) {
        // A slot beyond the table keeps the texture set in force.
        if (slot < slots_.size()) {
            now_.texture_set = slots_[slot];
        }
    }

    std::optional<std::uint32_t> patched(Position at) const {
        const Patches* patches = run_.params.patches;
        if (!patches) {
            return std::nullopt;
        }
        const auto patch = patches->find(static_cast<std::uint32_t>(at));
        return patch == patches->end() ? std::nullopt : std::optional(patch->second);
    }

    float patched_float(Position at) const {
        // A patch holds the float's bit pattern, not a number to convert.
        return std::bit_cast<float>(patched(at).value_or(read_u32(bytes_, at)));
    }

    void place(std::uint8_t opcode, Position at) {
        scene::Matrix& top = run_.stack.back();
        const scene::Matrix operand = matrix_operand(opcode, at);
        // A load discards the top matrix, while the other ops combine with it. Only the top entry
        // changes, so a pop undoes whatever followed the matching push.
        top = opcode == op::kLoadMatrix ? operand : scene::multiply(top, operand);
        // A pop does not clear this again.
        now_.placed = 1;
    }

    scene::Matrix matrix_operand(std::uint8_t opcode, Position at) const {
        switch (opcode) {
        case op::kLoadMatrix:
        case op::kMultiplyMatrix:
            return read_le<scene::Matrix>(bytes_, at);
        case op::kTranslate:
            return scene::translation(read_le<Vec3>(bytes_, at));
        case op::kScale:
            return scene::scaling(read_le<Vec3>(bytes_, at));
        case op::kRotate: {
            const Vec3 axis = read_le<Vec3>(bytes_, at);
            const float angle = read_f32(bytes_, at + 12);
            // An axis of length zero cannot be normalized, so it turns nothing; a NaN fails the
            // comparison and ends up the same.
            return dot(axis, axis) > 0 ? scene::rotation(normalize(axis), angle) : scene::kIdentity;
        }
        default:
            // Only the three single-axis turns get here, because execute passes no opcode outside
            // the matrix range. The subtraction gives 0, 1 or 2 for x, y or z.
            return scene::turn_about(opcode - op::kRotateX, patched_float(at));
        }
    }

    void call(std::uint32_t node) {
        // An unknown node is skipped here, whereas run_node throws for one. The callee starts from
        // the default drawing state and its final state is dropped, so state ops do not cross a
        // call in either direction.
        if (node < run_.model.nodes.size()) {
            Walk(run_, depth_ + 1, {}, now_.branches).run_node(node);
        }
    }

    /// Null for a chunk that the model does not have.
    Draw* emit(std::uint32_t chunk, Position operands) {
        if (chunk >= run_.model.chunks.size()) {
            return nullptr;
        }
        run_.budget.spend(kStepsPerDraw);
        // The pointer returned refers into the vector and holds only until the next draw is added.
        Draw& draw = run_.draws.emplace_back(now_);
        draw.chunk = chunk;
        // Taken from the stack at this moment, since matrix ops do not update now_.matrix.
        draw.matrix = run_.stack.back();
        // The opcode sits one byte before its operands.
        draw.position = static_cast<std::uint32_t>(operands - 1);
        return &draw;
    }

    void emit_morph(Position at) {
        const std::uint32_t first = read_u16(bytes_, at);
        const std::uint32_t count = read_u16(bytes_, at + 2);
        // morph_step needs at least one shape, as it computes count - 1.
        if (count == 0) {
            return;
        }
        // With three shapes, a weight of 0.5 scales to 1.5 and selects shape 1 at 0.5. A weight of
        // 1 scales to 3 but is held to shape 2 at 1.
        const MorphStep step = morph_step(morph_weight_, count);
        if (Draw* draw = emit(first + step.index, at)) {
            draw->morph_first = first;
            draw->morph_count = count;
            draw->morph_weight = step.weight;
            draw->morph = morph_channel_;
        }
    }

    Position jump_target(std::uint8_t opcode, Position at) const {
        // `at` is the operand's own position, so an 8-bit jump of -1 returns to its own opcode and
        // would spin until the step budget ends it.
        return at + (opcode == op::kJump8 ? read_s8(bytes_, at) : read_s16(bytes_, at));
    }

    Position branch_target(Position table, int branch) const {
        // Each entry counts from itself, not from the start of the table. With the table at 100,
        // entry 2 lies at 104, and a value of 10 there leads to 114.
        return jump_target(op::kJump16, table + 2 * branch);
    }

    Position select_lod(Position at) const {
        const int count = read_u8(bytes_, at);
        // A level past the table takes the last entry and a negative one the first; level 5 of
        // three entries selects entry 2. An empty table falls through to the next op.
        return count == 0 ? at + 1
                          : branch_target(at + 1, std::clamp(run_.params.lod, 0, count - 1));
    }

    Position follow_switch(Position at) {
        const std::uint16_t kind = read_u16(bytes_, at);
        const int count = read_u8(bytes_, at + 2);
        const Position table = at + 3;
        const Position after = table + 2 * count;
        const RunParams& params = run_.params;
        // This choice stands for kind 0, for kinds above 10 and for runs without a callback;
        // otherwise the callback's branch replaces it below.
        int branch = kind == 0 ? params.selector : params.choice;
        if (kind != 0 && kind < kSwitchKinds && params.callback) {
            // Expansion needs a jump directly after the table, because its target tells where the
            // branches join. Without one, the switch follows the callback's single branch.
            if (params.all_branches == 1 && kind >= kFirstExpandedKind && is_jump(after)) {
                return expand(kind, table, count, jump_target(bytes_[after], after + 1));
            }
            take_callback_morph(kind);
            branch = params.callback->branches[kind];
        }
        // A branch outside the table continues behind it.
        return branch >= 0 && branch < count ? branch_target(table, branch) : after;
    }

    bool is_jump(Position at) const {
        // The sizes are the opcode plus a 1-byte or 2-byte operand, so the caller can read the
        // target without running out of bytes.
        return (fits(bytes_, at, 2) && bytes_[at] == op::kJump8) ||
               (fits(bytes_, at, 3) && bytes_[at] == op::kJump16);
    }

    void take_callback_morph(std::uint16_t kind) {
        if (kind <= kLastMorphKind) {
            set_morph(static_cast<std::uint8_t>(kind), run_.params.callback->morphs[kind]);
        }
    }

    /// Walks every branch of a switch up to where they join, each from the same state.
    Position expand(std::uint16_t kind, Position table, int count, Position join) {
        if (++expansions_ > kMaxExpansionDepth) {
            throw FormatError(kEndless);
        }
        const Draw before = now_;
        // Pays for the matrix copies: one to save the stack and one per branch. Ten matrices and
        // four branches cost 50.
        run_.budget.spend(run_.stack.size() * (count + 1));
        const std::vector<scene::Matrix> stack = run_.stack;
        for (int branch = 0; branch < count; ++branch) {
            restore_for_branch(before);
            // Undoes whatever pushes, pops and matrix changes the previous branch made.
            run_.stack = stack;
            now_.branches[kind] = static_cast<std::int8_t>(branch);
            take_callback_morph(kind);
            walk(branch_target(table, branch), join);
        }
        // Draws after the join no longer depend on this switch. The rest of the state, and the
        // stack, stay as the last branch left them.
        now_.branches[kind] = before.branches[kind];
        --expansions_;
        return join;
    }

    /// The fixed alpha and the fog carry over from one branch to the next.
    void restore_for_branch(Draw before) {
        // `before` is a private copy, so these overrides do not alter the state that expand saved
        // for later branches.
        before.fix = now_.fix;
        before.fog_colour = now_.fog_colour;
        before.fog = now_.fog;
        now_ = before;
    }

    Run& run_;
    ByteSpan bytes_;
    const std::vector<std::int32_t>& slots_;
    int depth_;
    Fog saved_fog_;
    Draw now_;  ///< What the next draw starts as.
    float morph_weight_ = 0;
    std::uint8_t morph_channel_ = 0;
    int expansions_ = 0;
    // Counts for the whole walk, expanded branches included; a called node gets a fresh one but
    // still draws on the run's budget.
    Budget steps_{kStepsPerWalk, kEndless};
};

}  // namespace

// `state` is both input and output; null starts from the defaults and discards the result.
std::vector<Draw> Zvm1::run(std::uint32_t node, const RunParams& params, DrawState* state) const {
    std::vector<scene::Matrix> stack{scene::kIdentity};
    std::vector<Draw> draws;
    run_at(node, params, stack, draws, 0, state, kNoBranches);
    return draws;
}

void Zvm1::run_in(std::uint32_t node, const RunParams& params, RunRoom& room) const {
    // Refills the caller's vectors so that repeated runs can reuse their storage. The draws of the
    // previous run are lost.
    room.stack.assign(1, scene::kIdentity);
    room.draws.clear();
    run_at(node, params, room.stack, room.draws, 0, nullptr, kNoBranches);
}

// Appends to `draws` without clearing it, and expects a stack with at least one matrix.
void Zvm1::run_at(std::uint32_t node, const RunParams& params, std::vector<scene::Matrix>& stack,
                  std::vector<Draw>& draws, int depth, DrawState* state,
                  const Branches& branches) const {
    Run shared{*this, params, stack, draws};
    const DrawState left =
        Walk(shared, depth, state ? *state : DrawState{}, branches).run_node(node);
    // Written only once the walk has finished, so a program that throws leaves the caller's state
    // as it was, though draws may already have been added.
    if (state) {
        *state = left;
    }
}

}  // namespace trov::zvm1
