/*
 * Places a draw's vertices and compares draws. Equality builds the same tuple from both sides, so
 * a field added to Draw counts only once it is listed there, while one added to DrawState is
 * included through its own comparison.
 */
#include "model/mesh/draw.h"

#include <tuple>

#include "model/scene/transform.h"

namespace trov::zvm1 {
namespace {

auto compared(const Draw& draw) {
    DrawState state = draw;
    if (!state.fog) {
        state.fog_colour = 0;
    }
    return std::tuple(state, draw.chunk, draw.texture_set, draw.matrix, draw.placed, draw.position,
                      draw.morph_first, draw.morph_count, draw.morph_weight, draw.morph,
                      draw.branches, draw.env_point_set, draw.env_point);
}

}  // namespace

scene::Vertex Draw::place(const scene::Vertex& vertex) const {
    return placed ? scene::transformed(vertex, matrix) : vertex;
}

bool Draw::operator==(const Draw& other) const {
    return compared(*this) == compared(other);
}

}  // namespace trov::zvm1
