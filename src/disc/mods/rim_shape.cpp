/*
 * Checks the ranges of a rim's shape settings and packs them, unchecked, between a magic and the
 * rim's bytes.
 */
#include "disc/mods/rim_shape.h"

#include "core/bytes/byte_writer.h"

namespace trov {
namespace {

// Both ends are allowed; NaN fails both comparisons and is refused.
bool within(float value, float low, float high) {
    return value >= low && value <= high;
}

}  // namespace

bool valid_rim_shape(const RimShape& shape) {
    return within(shape.depth, 0.25f, 4.0f) && within(shape.dish, -0.5f, 0.5f) &&
           within(shape.lip, 0.25f, 4.0f);
}

Bytes wrap_shaped_rim(ByteSpan rim, const RimShape& shape) {
    ByteWriter out;
    out.text(kShapedRimMagic);
    out.f32(shape.depth);
    out.f32(shape.dish);
    out.f32(shape.lip);
    out.bytes(rim);
    return out.take();
}

}  // namespace trov
