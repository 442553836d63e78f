#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/color/color.h"
#include "mods/liveries/livery_template.h"

namespace trov::race {

/// One triangle of a guide: its corners in pixels and its summed vertex normal.
struct GuideTriangle {
    float x[3] = {};
    float y[3] = {};
    float nx = 0, ny = 0, nz = 0;
};

/// Composites one triangle's fill over the pixels; a degenerate one draws nothing.
void fill_triangle(std::vector<std::uint32_t>& pixels, std::uint32_t width, std::uint32_t height,
                   const float x[3], const float y[3], Color colour);

/// Fills each triangle in the colour of the side it faces, then outlines them all in white.
void draw_guide(LiveryTemplate::Picture& guide, const std::vector<GuideTriangle>& triangles);

/// Body pictures first in both lists, each list in its own order otherwise.
void body_first(LiveryTemplate& livery);

std::string template_ini(const std::string& model, int paint);

}  // namespace trov::race
