/*
 * Rebuilds two full pictures from a picture whose halves hold its two fields. `deinterlace_fields`
 * picks the neighbours and runs each plane through `deinterlace_planes`, which cuts three pictures
 * into six fields and passes two overlapping runs of five to `deinterlace_plane`. There, one
 * field's rows are copied and the rows between them are interpolated pixel by pixel. The helpers
 * check no sizes, so `can_deinterlace` has to hold for the current picture first.
 */
#include "video/movie/deinterlace.h"

#include <algorithm>
#include <cstdlib>

namespace trov::video {
namespace {

std::size_t chroma_size(const Frame& frame) {
    return static_cast<std::size_t>((frame.width + 1) / 2) *
           static_cast<std::size_t>(frame.height / 2);
}

bool same_layout(const Frame& a, const Frame& b) {
    return a.width == b.width && a.height == b.height && can_deinterlace(a);
}

// Halves rounding down: -1 gives -1, where plain division gives 0 and would hide from `rows_for`
// that no row lies above.
int floor_half(int value) {
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

/// The rows of f2 and of its neighbours that an interpolated output row reads.
struct Rows {
    int above = 0;
    int below = 0;
    int mid = 0;
    int up2 = 0;
    int down2 = 0;
    bool spatial = false;
};

// Maps output row i to field rows. With parity 0, row 3 lies between f2 rows 1 and 2, its temporal
// row is 1, and the outer rows are 0 and 2. Rows past an edge are clamped, and `spatial` turns
// false when a or b fell outside: with parity 1, row 0 has a = -1 and reads row 0 for both
// neighbours.
Rows rows_for(int i, int parity, int rows) {
    const int last = rows - 1;
    Rows r;
    const int a = floor_half(i - parity - 1);
    const int b = floor_half(i + 1 - parity);
    r.above = std::clamp(a, 0, last);
    r.below = std::min(b, last);
    r.mid = std::min(i / 2, last);
    r.up2 = i < 2 ? 0 : std::min(i / 2 - 1, last);
    r.down2 = std::min(i / 2 + 1, last);
    r.spatial = a >= 0 && b < rows;
    return r;
}

// Takes the spatial average s of the lines above and below and holds it within `diff` of the
// temporal average d. Little change between the fields gives a small `diff`, so still areas follow
// the opposite fields and moving ones follow s. With d = 60, diff = 10 and s = 100, the result is
// 70.
std::uint8_t interpolate(const std::uint8_t* const f[5], const Rows& r, int x, int width) {
    const auto row = [width](const std::uint8_t* field, int index) {
        return field + static_cast<std::ptrdiff_t>(index) * width;
    };
    const int c = row(f[2], r.above)[x];
    const int e = row(f[2], r.below)[x];
    const int p = row(f[1], r.mid)[x];
    const int n = row(f[3], r.mid)[x];
    const int d = (p + n) >> 1;
    int diff = std::max(
        {std::abs(p - n) >> 1,
         (std::abs(row(f[0], r.above)[x] - c) + std::abs(row(f[0], r.below)[x] - e)) >> 1,
         (std::abs(row(f[4], r.above)[x] - c) + std::abs(row(f[4], r.below)[x] - e)) >> 1});
    if (r.spatial) {
        const int bu = ((row(f[1], r.up2)[x] + row(f[3], r.up2)[x]) >> 1) - c;
        const int bd = ((row(f[1], r.down2)[x] + row(f[3], r.down2)[x]) >> 1) - e;
        const int hi = std::max({d - c, d - e, std::min(bu, bd)});
        const int lo = std::min({d - c, d - e, std::max(bu, bd)});
        // Widens the limit when d lies above both c and e, or below both, and at least one outer
        // average leans the same way. With c = 100, e = 110, d = 60 and both outer averages 60, hi
        // is -40, so a `diff` of 0 becomes 40.
        diff = std::max({diff, lo, -hi});
    }
    const int s = (c + e) >> 1;
    // The casts cannot wrap: d - diff is returned when it exceeds s, d + diff when it is less than
    // s, and s is within 0 to 255.
    if (s < d - diff) {
        return static_cast<std::uint8_t>(d - diff);
    }
    if (s > d + diff) {
        return static_cast<std::uint8_t>(d + diff);
    }
    return static_cast<std::uint8_t>(s);
}

}  // namespace

// A multiple of 4 is needed because the chroma planes have half the rows and must still split into
// two equal fields.
bool can_deinterlace(const Frame& frame) {
    return frame.width >= 1 && frame.height >= 8 && frame.height % 4 == 0 &&
           frame.y.size() == static_cast<std::size_t>(frame.width) * frame.height &&
           frame.cb.size() == chroma_size(frame) && frame.cr.size() == chroma_size(frame);
}

void deinterlace_plane(const std::uint8_t* f0, const std::uint8_t* f1, const std::uint8_t* f2,
                       const std::uint8_t* f3, const std::uint8_t* f4, int width, int rows,
                       int parity, std::uint8_t* out) {
    const std::uint8_t* const fields[5] = {f0, f1, f2, f3, f4};
    const int last = rows - 1;
    for (int i = 0; i < 2 * rows; ++i) {
        std::uint8_t* line = out + static_cast<std::ptrdiff_t>(i) * width;
        if (i % 2 == parity) {
            const int source = std::min((i - parity) / 2, last);
            std::copy_n(f2 + static_cast<std::ptrdiff_t>(source) * width, width, line);
            continue;
        }
        const Rows r = rows_for(i, parity, rows);
        for (int x = 0; x < width; ++x) {
            line[x] = interpolate(fields, r, x, width);
        }
    }
}

// `out` must not be one of the inputs, since it is resized and written while they are still being
// read.
void deinterlace_planes(const std::vector<std::uint8_t>& previous,
                        const std::vector<std::uint8_t>& current,
                        const std::vector<std::uint8_t>& next, int width, int height,
                        std::vector<std::uint8_t>& out) {
    const std::size_t plane = static_cast<std::size_t>(width) * height;
    out.resize(2 * plane);
    const int half = height / 2;
    const std::size_t second = static_cast<std::size_t>(half) * width;
    const std::uint8_t* pa = previous.data();
    const std::uint8_t* pb = previous.data() + second;
    const std::uint8_t* ca = current.data();
    const std::uint8_t* cb = current.data() + second;
    const std::uint8_t* na = next.data();
    const std::uint8_t* nb = next.data() + second;
    // In time order the fields are pa, pb, ca, cb, na, nb. The first run centres on ca, the second
    // on cb with parity 1, as its lines belong on the odd rows.
    deinterlace_plane(pa, pb, ca, cb, na, width, half, 0, out.data());
    deinterlace_plane(pb, ca, cb, na, nb, width, half, 1, out.data() + plane);
}

void deinterlace_fields(const Frame& previous, const Frame& current, const Frame& next,
                        Frame& out) {
    const Frame& before = same_layout(previous, current) ? previous : current;
    const Frame& after = same_layout(next, current) ? next : current;
    const int chroma_width = (current.width + 1) / 2;
    const int chroma_height = (current.height + 1) / 2;
    deinterlace_planes(before.y, current.y, after.y, current.width, current.height, out.y);
    deinterlace_planes(before.cb, current.cb, after.cb, chroma_width, chroma_height, out.cb);
    deinterlace_planes(before.cr, current.cr, after.cr, chroma_width, chroma_height, out.cr);
    out.width = current.width;
    out.height = 2 * current.height;
    out.pts = current.pts;
    out.type = current.type;
    out.number = current.number;
    out.two_fields = true;
}

}  // namespace trov::video
