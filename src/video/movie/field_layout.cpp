/*
 * Judges from luma whether a picture is stored as two stacked fields. `seam_ratio` compares the
 * change across the middle row with the change between rows close to it, and the detector turns
 * the ratios of successive pictures into votes.
 */
#include "video/movie/field_layout.h"

#include <algorithm>
#include <cstdlib>

namespace trov::video {
namespace {

constexpr int kSmallestHeight = 8;
constexpr double kFlat = 1.0;
constexpr double kLeastInner = 0.5;

/// The mean absolute difference of two luma rows.
double row_difference(const Frame& frame, int a, int b) {
    const std::uint8_t* row_a = frame.y.data() + static_cast<std::size_t>(a) * frame.width;
    const std::uint8_t* row_b = frame.y.data() + static_cast<std::size_t>(b) * frame.width;
    std::uint64_t sum = 0;
    for (int x = 0; x < frame.width; ++x) {
        sum += static_cast<std::uint64_t>(std::abs(int{row_a[x]} - int{row_b[x]}));
    }
    return static_cast<double>(sum) / frame.width;
}

}  // namespace

double seam_ratio(const Frame& frame) {
    if (frame.height < kSmallestHeight || frame.width <= 0 || frame.y.empty() ||
        frame.y.size() < static_cast<std::size_t>(frame.width) * frame.height) {
        return 0.0;
    }
    // With the least height, 8, v is 4 and the rows read run from 1 to 6, all inside the picture.
    const int v = frame.height / 2;
    const double seam =
        std::min({row_difference(frame, v - 1, v), row_difference(frame, v - 1, v + 1),
                  row_difference(frame, v - 2, v)});
    const double inner =
        (row_difference(frame, v - 3, v - 2) + row_difference(frame, v - 2, v - 1) +
         row_difference(frame, v, v + 1) + row_difference(frame, v + 1, v + 2)) *
        0.25;
    if (seam < kFlat && inner < kFlat) {
        return 0.0;
    }
    // The floor keeps a nearly even neighbourhood from inflating the ratio: seam 2 over inner 0
    // gives 4, not infinity.
    return seam / std::max(inner, kLeastInner);
}

void FieldLayoutDetector::add(const Frame& frame) {
    if (counted >= kPictures) {
        return;
    }
    const double ratio = seam_ratio(frame);
    // A picture without evidence uses up none of the counted places.
    if (ratio == 0.0) {
        return;
    }
    ++counted;
    if (ratio > kStackedRatio) {
        ++votes;
    }
}

}  // namespace trov::video
