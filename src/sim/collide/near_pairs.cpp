#include "sim/collide/near_pairs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace trov::sim::collide::exact {
namespace {

using Order = std::array<int, kMaxBodies>;
using Keys = std::array<double, kMaxBodies>;

/// The order in which a thread's last sort of a pass left the bodies. The bodies move little from
/// one pass to the next, so a sort that starts from it finds them nearly in order, and takes about
/// one comparison a body where one from the indices' order takes about a quarter of the pairs.
struct LastOrder {
    Order order{};
    int count = 0;
    std::uint32_t bodies = 0;  ///< a bit a body
};

constinit thread_local LastOrder t_by_boxes;
constinit thread_local LastOrder t_by_centres;

/// `last` made to hold the bodies of `wanted`, a bit a body: in the order it left them, then the
/// others by index.
void start_order(LastOrder& last, std::uint32_t wanted) {
    if (wanted == last.bodies) {
        return;
    }
    Order order;
    int count = 0;
    std::uint32_t left = wanted;
    for (int a = 0; a < last.count; ++a) {
        const int body = last.order[a];
        if (left >> body & 1) {
            order[count++] = body;
            left &= ~(std::uint32_t{1} << body);
        }
    }
    for (; left != 0; left &= left - 1) {
        order[count++] = std::countr_zero(left);
    }
    last = {order, count, wanted};
}

/// Whether body `a` comes before body `b`: by its key, and on a tie by its index, the order a
/// stable sort from the indices' order gives, whatever order the sort starts from.
bool comes_before(int a, int b, const Keys& key) {
    return key[a] < key[b] || (key[a] == key[b] && a < b);
}

/// `last`'s bodies sorted in place by their keys, rising. A body already after the one before it
/// stays where it is, as most do.
void sort_by(LastOrder& last, const Keys& key) {
    Order& order = last.order;
    for (int a = 1; a < last.count; ++a) {
        const int body = order[a];
        if (!comes_before(body, order[a - 1], key)) {
            continue;
        }
        int b = a;
        for (; b > 0 && comes_before(body, order[b - 1], key); --b) {
            order[b] = order[b - 1];
        }
        order[b] = body;
    }
}

/// The bits of the first `count` bodies.
std::uint32_t first_bodies(int count) {
    return count >= kMaxBodies ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1;
}

/// Calls `test(i, j)` for each pair of the first `count` bodies, `i` below `j`.
template <typename Test>
void every_pair(int count, const Test& test) {
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            test(i, j);
        }
    }
}

}  // namespace

// A host double above the rounded sum a + b, b not below zero, lies at least a + b exactly: it is
// at least the next double above the sum's, which is at least the exact sum, as the sum is rounded
// to the nearer of the two doubles about it.
//
// The boxes' test of a pair (self s, other o) rules it out along x where max_o - min_s lies below
// zero or, for plain boxes, where (max_o - min_s) (1 - 2^-16) lies above (w_o + w_s) (1 + 2^-16)
// + 2^-100, w being the console's widths. Let o's box start above max_s + `gap`, rounded: then
// min_o - max_s is at least `gap`, exactly. With D the exact widths max - min, max_o - min_s =
// D_o + (min_o - max_s) + D_s, and the console's widths lie within 2^-22 of D (or 2^-126 of it,
// flushed): the span passes the widths' sum by at least the gap, while the two factors and the
// host's roundings take less than 2^-14 (D_o + D_s) + 2^-99 of it. A gap of 2^-12 of the widest
// box and 2^-90 is more than that, so the test rules out (s, o); and (o, s), whose span max_s -
// min_o lies at or below -gap, below zero. A box that is not plain is tested with every other.
NearPairs NearPairs::of_boxes(const HostBoxes& boxes, int count) {
    NearPairs near;
    const auto test = [&](int i, int j) {
        near.keep_if(!boxes_plainly_apart(boxes[i], boxes[j]), i, j);
        near.keep_if(!boxes_plainly_apart(boxes[j], boxes[i]), j, i);
    };
    if (count < kSweptFrom) {
        every_pair(count, test);
        return near;
    }
    Keys low;
    std::uint32_t plain = 0;
    double widest = 0;
    for (int i = 0; i < count; ++i) {
        if (boxes[i].plain) {
            plain |= std::uint32_t{1} << i;
            low[i] = boxes[i].min_x;
            widest = std::max(widest, boxes[i].w);
            continue;
        }
        for (int j = 0; j < count; ++j) {
            if (j != i) {
                test(i, j);
            }
        }
    }
    start_order(t_by_boxes, plain);
    sort_by(t_by_boxes, low);
    const Order& order = t_by_boxes.order;
    const int sorted = t_by_boxes.count;
    const double gap = widest * 0x1p-12 + 0x1p-90;
    for (int a = 0; a < sorted; ++a) {
        const int i = order[a];
        // A start above `beyond` lies at least `gap` beyond the end, exactly. The later
        // bodies' boxes start no sooner, so once one starts beyond, all do.
        const double beyond = boxes[i].max_x + gap;
        for (int b = a + 1; b < sorted && !(low[order[b]] > beyond); ++b) {
            const int j = order[b];
            near.keep_if(!plain_boxes_plainly_apart(boxes[i], boxes[j]), i, j);
            near.keep_if(!plain_boxes_plainly_apart(boxes[j], boxes[i]), j, i);
        }
    }
    return near;
}

// The centres' test of a pair is the same both ways round, but for the first body's widest reach:
// the host rounds a negated difference to the negated value, so the two orders' squares agree. It
// rules a pair out where (dx^2 + dy^2) (1 - 2^-16), in host doubles, lies above that reach.
// Rounded, dx^2 + dy^2 is at least dx^2, so dx^2 (1 - 2^-16) above the widest reach of all rules
// the pair out both ways; sorted by x, the later bodies lie no nearer. A centre above x_i + r,
// rounded, with r = sqrt(widest) (1 + 2^-14) + 2^-500, lies at least r beyond x_i exactly (as the
// boxes' starts above), so the host's dx is at least r, a double, and its square, shrunk, at least
// widest (1 + 2^-13) (1 - 2^-16) (1 - 2^-49), above the widest; the 2^-500 keeps that square at
// 2^-1000 or more, above a widest of zero. An infinite widest puts r beyond every centre.
NearPairs NearPairs::of_centres(const HostCentres& centres, const std::vector<Body>& bodies) {
    NearPairs near;
    const auto test = [&](int i, int j) {
        const double spread = centres.spread_sq(i, j);
        near.keep_if(!(spread > bodies[i].widest_reach_sq), i, j);
        near.keep_if(!(spread > bodies[j].widest_reach_sq), j, i);
    };
    const int count = static_cast<int>(bodies.size());
    if (count < kSweptFrom) {
        every_pair(count, test);
        return near;
    }
    const Keys& x = centres.xs();
    double widest = 0;
    for (int i = 0; i < count; ++i) {
        widest = std::max(widest, bodies[i].widest_reach_sq);
    }
    const std::uint32_t all = first_bodies(count);
    start_order(t_by_centres, all);
    sort_by(t_by_centres, x);
    const Order& order = t_by_centres.order;
    const double reach = std::sqrt(widest) * (1 + 0x1p-14) + 0x1p-500;
    for (int a = 0; a < count; ++a) {
        const int i = order[a];
        const double beyond = x[i] + reach;
        for (int b = a + 1; b < count && !(x[order[b]] > beyond); ++b) {
            test(i, order[b]);
        }
    }
    return near;
}

}  // namespace trov::sim::collide::exact
