#pragma once

// The byte code of node programs: one opcode byte, then little-endian operands.

#include <cstdint>

namespace trov::zvm1 {
namespace op {

constexpr std::uint8_t kEnd = 0;
constexpr std::uint8_t kCall8 = 2;
constexpr std::uint8_t kCall16 = 3;
constexpr std::uint8_t kDraw8 = 4;
constexpr std::uint8_t kDraw16 = 5;     ///< Its chunk can be animated.
constexpr std::uint8_t kSwitch = 6;     ///< u16 kind, u8 count, count x s16.
constexpr std::uint8_t kLodSelect = 7;  ///< 16 unread bytes, u8 count, count x s16.
constexpr std::uint8_t kJump8 = 8;      ///< Jumps count from their own operand.
constexpr std::uint8_t kJump16 = 9;
constexpr std::uint8_t kBoxCull = 10;  ///< u8 n, n x 12 bytes, s16 jump.
constexpr std::uint8_t kCullEnd = 11;  ///< Ends the draws that a box cull guards.
constexpr std::uint8_t kPush = 12;
constexpr std::uint8_t kPop = 13;
constexpr std::uint8_t kLoadMatrix = 15;
constexpr std::uint8_t kMultiplyMatrix = 16;
constexpr std::uint8_t kTranslate = 17;
constexpr std::uint8_t kScale = 18;
constexpr std::uint8_t kRotate = 19;   ///< An axis and radians.
constexpr std::uint8_t kRotateX = 20;  ///< Degrees, which can be animated; likewise y and z.
constexpr std::uint8_t kRotateY = 21;
constexpr std::uint8_t kRotateZ = 22;
constexpr std::uint8_t kDepthTestOn = 23;
constexpr std::uint8_t kDepthTestOff = 24;
constexpr std::uint8_t kAlphaTestOn = 26;
constexpr std::uint8_t kAlphaTestOff = 27;
constexpr std::uint8_t kAlphaFunction = 28;  ///< u8 method, u8 reference.
constexpr std::uint8_t kDestAlphaTestOn = 29;
constexpr std::uint8_t kDestAlphaTestOff = 30;
constexpr std::uint8_t kBlend = 32;  ///< u8 selection, u8 fixed alpha.
constexpr std::uint8_t kFogColour = 33;
constexpr std::uint8_t kSaveFog = 34;
constexpr std::uint8_t kRestoreFog = 35;
constexpr std::uint8_t kFrameMask = 36;
constexpr std::uint8_t kDepthWriteOff = 37;
constexpr std::uint8_t kDepthWriteOn = 38;
constexpr std::uint8_t kTextureSlot8 = 43;
constexpr std::uint8_t kTextureSlot16 = 44;
constexpr std::uint8_t kCullOn = 45;
constexpr std::uint8_t kCullOff = 46;
constexpr std::uint8_t kAlphaFail = 47;
constexpr std::uint8_t kEnvPoint = 49;
constexpr std::uint8_t kEnvGrey1 = 50;
constexpr std::uint8_t kEnvColour1 = 51;
constexpr std::uint8_t kMorphWeight = 52;  ///< Can be animated.
constexpr std::uint8_t kMorphDraw = 53;    ///< u16 first chunk, u16 count.
constexpr std::uint8_t kEnvGrey0 = 54;
constexpr std::uint8_t kEnvColour0 = 55;
constexpr std::uint8_t kLast = 55;

}  // namespace op

constexpr int kVariableOperands = -1;
constexpr int kUnknownOp = -2;

constexpr int fixed_operand_bytes(std::uint8_t opcode) {
    // clang-format off
    constexpr std::int8_t kSizes[op::kLast + 1] = {
        -1,  0,  1,  2,  1,  2, -1, -1, -1, -1,
        -1,  0,  0,  0,  1, 64, 64, 12, 12, 16,
         4,  4,  4,  0,  0,  1,  0,  0,  2,  0,
         0,  1,  2,  4,  0,  0,  4,  0,  0,  4,
        16,  1,  1,  1,  2,  0,  0,  1,  0, 12,
         4, 16,  4,  4,  4, 16};
    // clang-format on
    return opcode > op::kLast ? kUnknownOp : kSizes[opcode];
}

}  // namespace trov::zvm1
