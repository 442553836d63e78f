/*
 * Keeps the glyph images that a provider lends and scales them to the size wanted. `find` asks the
 * provider once for each code and remembers the answer until `set_borrowed_font` replaces the
 * provider. `resize_glyph` scales all rows first and then the columns, choosing the method by
 * whether a line shrinks.
 */
#include "app/ui/font/borrowed.h"

#include <algorithm>
#include <cmath>

namespace trov::ui_font {
namespace {

// An image without pixels is allowed: it still has a size to advance by, and comes out blank.
bool well_formed(const BorrowedGlyph& glyph) {
    return glyph.width >= 1 && glyph.height >= 1 &&
           (glyph.pixels.empty() ||
            glyph.pixels.size() == static_cast<std::size_t>(glyph.width) * glyph.height);
}

/// A row or a column of an image.
struct Line {
    float* samples;
    int count;
    std::size_t stride;

    float& operator[](int i) const { return samples[i * stride]; }
};

// Weights each sample by how much of it the span covers. From 3 samples to 2 the span is 1.5, so
// the first result is (a + b / 2) / 1.5.
float area_average(Line line, float begin, float span) {
    const float end = std::min<float>(line.count, begin + span);
    float sum = 0;
    for (int j = static_cast<int>(begin); j < end; ++j) {
        sum += line[j] * (std::min<float>(j + 1, end) - std::max<float>(j, begin));
    }
    return sum / span;
}

// Blends the four samples around the position. Those beyond either end count as zero, so strokes
// fade out at the border; exactly on a sample the weights are 0, 1, 0, 0.
float catmull_rom(Line line, float position) {
    const int base = static_cast<int>(std::floor(position));
    const float f = position - base;
    const float f2 = f * f;
    const float f3 = f2 * f;
    const float weights[] = {(-f3 + 2 * f2 - f) / 2, (3 * f3 - 5 * f2 + 2) / 2,
                             (-3 * f3 + 4 * f2 + f) / 2, (f3 - f2) / 2};
    float sum = 0;
    for (int k = 0; k < 4; ++k) {
        const int j = base - 1 + k;
        if (j >= 0 && j < line.count) {
            sum += line[j] * weights[k];
        }
    }
    return sum;
}

void resize_line(Line from, Line to) {
    const float ratio = static_cast<float>(from.count) / to.count;
    for (int i = 0; i < to.count; ++i) {
        // The halves line up sample centres: when doubling, the first output lies at -0.25. With
        // equal counts each position is a whole number and the line is copied unchanged.
        to[i] = to.count < from.count ? area_average(from, i * ratio, ratio)
                                      : catmull_rom(from, (i + 0.5f) * ratio - 0.5f);
    }
}

}  // namespace

const BorrowedGlyph* Borrowed::find(std::uint32_t code) {
    if (!provider) {
        return nullptr;
    }
    auto entry = cache.find(code);
    if (entry == cache.end()) {
        std::optional<BorrowedGlyph> answer = provider(code);
        if (answer && !well_formed(*answer)) {
            // A malformed image is stored as a refusal, so it isn't asked for again.
            answer.reset();
        }
        entry = cache.emplace(code, std::move(answer)).first;
    }
    // Map entries stay put when others are added, so the pointer holds until the provider is
    // replaced.
    return entry->second ? &*entry->second : nullptr;
}

Borrowed& borrowed() {
    static Borrowed instance;
    return instance;
}

void set_borrowed_font(BorrowedFont provider) {
    borrowed().provider = std::move(provider);
    borrowed().cache.clear();
    ++borrowed().generation;
}

std::vector<std::uint8_t> resize_glyph(const BorrowedGlyph& glyph, int w, int h) {
    const std::size_t columns = std::max(w, 0);
    std::vector<std::uint8_t> result(columns * std::max(h, 0));
    if (result.empty() || glyph.pixels.empty() || !well_formed(glyph)) {
        return result;
    }
    std::vector<float> source(glyph.pixels.begin(), glyph.pixels.end());
    std::vector<float> widened(columns * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        resize_line({&source[static_cast<std::size_t>(y) * glyph.width], glyph.width, 1},
                    {&widened[y * columns], w, 1});
    }
    std::vector<float> resized(result.size());
    for (int x = 0; x < w; ++x) {
        // A stride of one row's length walks down a column.
        resize_line({&widened[x], glyph.height, columns}, {&resized[x], h, columns});
    }
    // Enlarging blurs the edges; raising the contrast as much makes them crisp again.
    const float contrast = std::max(static_cast<float>(h) / glyph.height, 1.0f);
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Spreads values away from the middle: at twice the height 160 becomes 193. The cubic
        // blend can also overshoot, hence the clamp before the cast.
        const float coverage = std::round(127.5f + (resized[i] - 127.5f) * contrast);
        result[i] = static_cast<std::uint8_t>(std::clamp(coverage, 0.0f, 255.0f));
    }
    return result;
}

}  // namespace trov::ui_font
