/*
 * Reduces packed RGBA pixels to a short palette and rescales pictures by area averaging. quantize
 * gathers the distinct colours into one box, which choose_split and split cut by turns until there
 * are enough boxes. The mean of each box then seeds the palette, and refine improves it by
 * assigning colours with nearest_colour and averaging them again. After the histogram the work
 * runs on distinct colours with their pixel counts, so a colour's weight follows from how often it
 * occurs.
 */
#include "model/course/import/course_quantize.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>

#include "core/color/rgba.h"

namespace trov::course {
namespace {

constexpr int kRefinements = 4;
/// The order in which the median cut looks at the channels.
constexpr std::array<int, 4> kChannels = {0, 1, 2, 3};

struct Entry {
    std::uint32_t colour;
    std::uint64_t count;
};

using Box = std::vector<Entry>;

std::uint64_t total_of(const Box& box) {
    std::uint64_t total = 0;
    for (const Entry& e : box) {
        total += e.count;
    }
    return total;
}

// Weights each colour by its pixel count and rounds halves up: three pixels of 10 and one of 20 in
// a channel give (50 + 2) / 4 = 13. The total is the divisor, so there must be at least one entry
// with a count above zero.
std::uint32_t mean_of(const std::vector<const Entry*>& entries) {
    std::uint64_t total = 0;
    std::array<std::uint64_t, 4> sums{};
    for (const Entry* e : entries) {
        total += e->count;
        for (int c = 0; c < 4; ++c) {
            sums[c] += e->count * rgba_channel(e->colour, c);
        }
    }
    const auto channel = [&](int c) {
        return static_cast<std::uint8_t>((sums[c] + total / 2) / total);
    };
    return pack_rgba(channel(0), channel(1), channel(2), channel(3));
}

std::uint32_t mean_of(const Box& box) {
    std::vector<const Entry*> entries;
    for (const Entry& e : box) {
        entries.push_back(&e);
    }
    return mean_of(entries);
}

/// The box and channel whose spread, weighted by the pixels, is widest; nothing when every box
/// is a single colour.
bool choose_split(const std::vector<Box>& boxes, std::size_t& box, int& channel) {
    std::uint64_t best = 0;
    bool found = false;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        if (boxes[b].size() < 2) {
            continue;
        }
        const std::uint64_t total = total_of(boxes[b]);
        for (const int c : kChannels) {
            std::uint8_t lo = 255;
            std::uint8_t hi = 0;
            for (const Entry& e : boxes[b]) {
                lo = std::min(lo, rgba_channel(e.colour, c));
                hi = std::max(hi, rgba_channel(e.colour, c));
            }
            if (lo >= hi) {
                continue;
            }
            const std::uint64_t spread = hi - lo;
            const std::uint64_t score = total * spread * spread;
            // The later candidate wins a tie, so the order of the boxes and of kChannels affects
            // the palette. Ten pixels with a spread of 20 score 4000, and a hundred with a spread
            // of 8 score 6400 and are split first.
            if (!found || score >= best) {
                best = score;
                box = b;
                channel = c;
                found = true;
            }
        }
    }
    return found;
}

void split(std::vector<Box>& boxes, std::size_t index, int channel) {
    Box& box = boxes[index];
    std::sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
        return rgba_channel(a.colour, channel) < rgba_channel(b.colour, channel);
    });
    const std::uint64_t total = total_of(box);
    // The cut comes after the entry at which half the pixels are reached. Counts of 5, 1, 1, 1
    // give k = 1. Counts of 1, 1, 6 never reach half inside the loop, so k ends at 3 and is
    // brought back to 2. A box of two or more entries therefore leaves two parts that are not
    // empty.
    std::uint64_t running = 0;
    std::size_t k = 1;
    for (; k < box.size(); ++k) {
        running += box[k - 1].count;
        if (2 * running >= total) {
            break;
        }
    }
    k = std::min(k, box.size() - 1);
    Box rest(box.begin() + static_cast<std::ptrdiff_t>(k), box.end());
    box.resize(k);
    // This push may reallocate the vector and leave the reference box dangling, so it has to come
    // last.
    boxes.push_back(std::move(rest));
}

std::uint64_t distance(std::uint32_t a, std::uint32_t b) {
    std::uint64_t sum = 0;
    for (int c = 0; c < 4; ++c) {
        const std::int64_t d = std::int64_t{rgba_channel(a, c)} - rgba_channel(b, c);
        sum += static_cast<std::uint64_t>(d * d);
    }
    return sum;
}

void refine(const std::vector<Entry>& entries, std::vector<std::uint32_t>& palette) {
    // All colours are assigned against the old palette before any entry moves. An entry that
    // attracts no colour, such as the second of two equal ones, keeps its value, so the palette's
    // size does not change.
    std::vector<std::vector<const Entry*>> members(palette.size());
    for (const Entry& e : entries) {
        members[nearest_colour(palette, e.colour)].push_back(&e);
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (!members[i].empty()) {
            palette[i] = mean_of(members[i]);
        }
    }
}

}  // namespace

std::size_t nearest_colour(const std::vector<std::uint32_t>& palette, std::uint32_t pixel) {
    std::size_t best = 0;
    std::uint64_t best_distance = std::numeric_limits<std::uint64_t>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const std::uint64_t d = distance(palette[i], pixel);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

std::vector<std::uint32_t> resample(const std::vector<std::uint32_t>& pixels, std::uint32_t width,
                                    std::uint32_t height, std::uint32_t to_width,
                                    std::uint32_t to_height) {
    if (width == to_width && height == to_height) {
        return pixels;
    }
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t{to_width} * to_height);
    for (std::uint64_t i = 0; i < to_height; ++i) {
        // The source rows y0 up to but not including y1 feed one target row. From 5 rows to 2 the
        // ranges are 0..1 and 2..4. From 2 rows to 4 some quotients give an empty range, so y0 + 1
        // guarantees one row and each source row is used twice.
        const std::uint64_t y0 = i * height / to_height;
        const std::uint64_t y1 = std::max((i + 1) * height / to_height, y0 + 1);
        for (std::uint64_t j = 0; j < to_width; ++j) {
            const std::uint64_t x0 = j * width / to_width;
            const std::uint64_t x1 = std::max((j + 1) * width / to_width, x0 + 1);
            std::uint64_t n = 0;
            std::uint64_t alpha = 0;
            std::array<std::uint64_t, 3> plain{};
            std::array<std::uint64_t, 3> weighted{};
            for (std::uint64_t y = y0; y < y1; ++y) {
                for (std::uint64_t x = x0; x < x1; ++x) {
                    const std::uint32_t p = pixels[y * width + x];
                    const std::uint64_t a = rgba_alpha(p);
                    ++n;
                    alpha += a;
                    for (int c = 0; c < 3; ++c) {
                        plain[c] += rgba_channel(p, c);
                        weighted[c] += rgba_channel(p, c) * a;
                    }
                }
            }
            // An opaque 255 beside a fully transparent 0 stays 255, while their alpha averages to
            // 128. When the whole box is transparent the alpha sum is zero and cannot divide, so
            // the plain mean is taken.
            const auto channel = [&](int c) {
                return static_cast<std::uint8_t>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha
                                                           : (plain[c] + n / 2) / n);
            };
            out.push_back(pack_rgba(channel(0), channel(1), channel(2),
                                    static_cast<std::uint8_t>((alpha + n / 2) / n)));
        }
    }
    return out;
}

std::vector<std::uint32_t> quantize(const std::vector<std::uint32_t>& pixels, std::size_t colours) {
    std::map<std::uint32_t, std::uint64_t> histogram;
    for (const std::uint32_t p : pixels) {
        ++histogram[p];
    }
    std::vector<Entry> entries;
    for (const auto& [colour, count] : histogram) {
        entries.push_back({colour, count});
    }
    std::vector<std::uint32_t> palette;
    // A picture with few enough colours keeps them exactly, in ascending order of packed value
    // because the map sorts its keys.
    if (entries.size() <= colours) {
        for (const Entry& e : entries) {
            palette.push_back(e.colour);
        }
        return palette;
    }
    std::vector<Box> boxes = {entries};
    std::size_t box = 0;
    int channel = 0;
    while (boxes.size() < colours && choose_split(boxes, box, channel)) {
        split(boxes, box, channel);
    }
    for (const Box& b : boxes) {
        palette.push_back(mean_of(b));
    }
    for (int round = 0; round < kRefinements; ++round) {
        refine(entries, palette);
    }
    return palette;
}

}  // namespace trov::course
