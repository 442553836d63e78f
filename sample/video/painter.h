#pragma once

#include <functional>
#include <vector>

#include "video/mpeg/frame.h"

// The pictures of the sample disc's movies and course stills, painted in RGB and stored as the
// frames an encoder takes.

namespace trov::sample {

/// A closed line in fractions of the picture's width and height.
using Outline = std::vector<std::pair<double, double>>;

struct LoopTheme {
    float base[3];
    float stripe[3];
    /// Stripes across the picture.
    int stripes;
};

/// `frame` arrives sized; each painter fills all of it. Times are in seconds.
using Painter = std::function<void(double t, video::Frame& frame)>;

void paint_opening(double t, video::Frame& frame);
void paint_ending(double t, video::Frame& frame);
/// Pans once across one stripe in `period`, so the movie loops without a jump.
Painter menu_loop(LoopTheme theme, double period);
/// The outline drawn as a car runs once round it in `period`.
Painter course_movie(Outline outline, double period);
void paint_course_still(const Outline& outline, video::Frame& frame);

/// The even lines of `paint` at `t` above the odd lines at `t` + `later`: how a camera that takes
/// fields stores them when each field fills half the picture.
void paint_stacked_fields(const Painter& paint, double t, double later, video::Frame& frame);

/// A frame of that size, black.
video::Frame blank_frame(int width, int height);

}  // namespace trov::sample
