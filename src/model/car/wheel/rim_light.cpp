/*
 * Removes light baked into rim textures by sorting texels into rings about the axle and fitting,
 * per ring and channel, how colour changes with direction. `even_ring_light` depends on the order
 * of its passes: it gathers sums per ring, fits gradients, sums the evened colours, and only then
 * rewrites texels at the ring's old brightness. The sums live in a map of rings that lasts for one
 * call. The one-sidedness functions measure the same effect and leave the texture unchanged.
 */
#include "model/car/wheel/rim_light.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"

namespace trov {
namespace {

using Place = RimTexelPlaces::Place;
using Terms = std::array<double, 3>;
/// Three equations with their right sides.
using System = std::array<std::array<double, 4>, 3>;

/// Rings nearer the axle have too few texels to tell a direction.
constexpr std::int64_t kFirstRing = 2;
// Up to this many rings on either side join a fit, so at most five in all.
constexpr std::int64_t kNeighbourRings = 2;
// Keeps a steep fit from dividing by almost nothing: evening brightens a texel at most fourfold.
constexpr double kLeastFactor = 0.25;

/// What a channel is fitted against: a constant and the direction.
Terms terms_of(const Place& place) {
    return {1, place.dy, place.dz};
}

std::int64_t ring_of(const Place& place) {
    return saturate_cast(place.radius);
}

// Directions spread about the axle cancel out, while those of a one-sided arc add up. A weight of
// 20 with a direction sum of (12, 0) fails, since 12 is above 10.
bool goes_round(double weight, double dy, double dz) {
    return weight >= 8 && std::hypot(dy, dz) <= 0.5 * weight;
}

// The passes use one index for places and texels alike, so both must have exactly this size.
bool covers(const RimTexelPlaces& places, const scene::Texture& texture) {
    const std::size_t count = std::size_t{texture.width} * texture.height;
    return places.width == texture.width && places.height == texture.height &&
           places.places.size() == count && texture.texels.pixels().size() == count;
}

// Filled in stages: `add` gathers `moments` and `channels`, `fit_rings` sets `fits` and `fitted`,
// and `even_ring_light` adds up `evened_sums`. The first term is 1, so `moments[0][0]` is the
// ring's total alpha weight and `channels[c][0]` its weighted colour sum.
struct Ring {
    std::array<Terms, 3> moments{};   ///< The weighted products of the terms.
    std::array<Terms, 3> channels{};  ///< Per channel, its weighted products with the terms.
    std::array<Terms, 3> fits{};      ///< Per channel, the gradients relative to the mean.
    bool fitted = false;
    Terms evened_sums{};

    void add(const Place& place, std::uint32_t texel) {
        const Terms terms = terms_of(place);
        const double weight = rgba_alpha(texel) / 255.0;
        for (int row = 0; row < 3; ++row) {
            for (int k = 0; k < 3; ++k) {
                moments[row][k] += weight * terms[row] * terms[k];
                // Here `row` is the channel number.
                channels[row][k] += weight * terms[k] * rgba_channel(texel, row);
            }
        }
    }

    double weight() const { return moments[0][0]; }
    double sum(int channel) const { return channels[channel][0]; }
    bool usable() const { return goes_round(weight(), moments[0][1], moments[0][2]); }

    // Without a fit the gradients are 0 and the value is returned as it was. With a gradient of
    // 0.2 along dy, 120 at dy = 1 and 80 at dy = -1 both become 100.
    double evened(const Place& place, std::uint32_t texel, int channel) const {
        const double factor = 1 + place.dy * fits[channel][1] + place.dz * fits[channel][2];
        return rgba_channel(texel, channel) / std::max(factor, kLeastFactor);
    }

    /// Evened, and brought back to the ring's brightness.
    std::uint32_t relit(const Place& place, std::uint32_t texel) const {
        const auto channel = [&](int c) {
            const double corrected = evened(place, texel, c);
            // Evening can shift the ring's total, so the texel is scaled by the old sum over the
            // new one. A ring whose sum is 0 is not divided.
            const double restored =
                evened_sums[c] > 0 ? corrected * (sum(c) / evened_sums[c]) : corrected;
            return saturate_cast<std::uint8_t>(restored);
        };
        return pack_rgba(channel(0), channel(1), channel(2), rgba_alpha(texel));
    }
};

using Rings = std::map<std::int64_t, Ring>;

/// Gauss-Jordan elimination with partial pivoting.
std::optional<Terms> solve(System rows) {
    for (int column = 0; column < 3; ++column) {
        const auto size = [&](const auto& row) { return std::abs(row[column]); };
        // The largest remaining entry becomes the pivot, which limits rounding errors.
        std::swap(rows[column],
                  *std::ranges::max_element(rows.begin() + column, rows.end(), {}, size));
        // No usable pivot means that the equations do not settle all three terms, as when the
        // ring's directions lie on one line.
        if (size(rows[column]) < 1e-12) {
            return std::nullopt;
        }
        for (int row = 0; row < 3; ++row) {
            // The pivot's own row gets a factor of 0, or it would be subtracted from itself. After
            // the loop only the diagonal and the right sides matter.
            const double factor = row == column ? 0 : rows[row][column] / rows[column][column];
            for (int k = column; k < 4; ++k) {
                rows[row][k] -= factor * rows[column][k];
            }
        }
    }
    return Terms{rows[0][3] / rows[0][0], rows[1][3] / rows[1][1], rows[2][3] / rows[2][2]};
}

/// A ring's equations together with its neighbours', none of which outweighs it.
System system_around(const Rings& rings, std::int64_t number, int channel) {
    System rows{};
    const double own_sum = rings.at(number).sum(channel);
    const auto end = rings.upper_bound(number + kNeighbourRings);
    for (auto entry = rings.lower_bound(number - kNeighbourRings); entry != end; ++entry) {
        const Ring& ring = entry->second;
        if (!ring.usable() || !(ring.sum(channel) > 0)) {
            continue;
        }
        // A neighbour with four times this ring's sum counts for a quarter, and a darker one
        // counts in full but not more. The ring itself has a share of 1.
        const double share = std::min(own_sum / ring.sum(channel), 1.0);
        for (int row = 0; row < 3; ++row) {
            for (int k = 0; k < 3; ++k) {
                rows[row][k] += share * ring.moments[row][k];
            }
            rows[row][3] += share * ring.channels[channel][row];
        }
    }
    return rows;
}

void fit_rings(Rings& rings) {
    for (auto& [number, ring] : rings) {
        for (int c = 0; c < 3 && number >= kFirstRing && ring.usable(); ++c) {
            // The channel must average at least 1 of 255, because gradients relative to an almost
            // black mean would be meaningless.
            const auto fit = ring.sum(c) >= ring.weight() ? solve(system_around(rings, number, c))
                                                          : std::nullopt;
            if (fit && (*fit)[0] >= 1) {
                // Dividing by the constant makes the gradients relative: a constant of 100 with a
                // slope of 20 gives 0.2.
                ring.fits[c] = {1, (*fit)[1] / (*fit)[0], (*fit)[2] / (*fit)[0]};
                // One fitted channel is enough; the others keep gradients of 0 and are written
                // back unchanged.
                ring.fitted = true;
            }
        }
    }
}

/// Calls `visit` with the place and the value of every texel that has a place.
template <typename Texels, typename Visit>
void for_each_placed(Texels& texels, const RimTexelPlaces& places, Visit visit) {
    for (std::size_t i = 0; i < texels.size(); ++i) {
        // A negative radius marks a texel without a place.
        if (places.places[i].radius >= 0) {
            visit(places.places[i], texels[i]);
        }
    }
}

double luma_of(std::uint32_t texel) {
    // The weights add up to 1, so the result stays on the channels' scale of 0 to 255.
    return 0.299 * rgba_channel(texel, 0) + 0.587 * rgba_channel(texel, 1) +
           0.114 * rgba_channel(texel, 2);
}

}  // namespace

void even_ring_light(scene::Texture& texture, const RimTexelPlaces& places) {
    if (!covers(places, texture)) {
        return;
    }
    std::vector<std::uint32_t>& texels = texture.texels.edit();
    Rings rings;
    for_each_placed(texels, places, [&](const Place& place, std::uint32_t texel) {
        rings[ring_of(place)].add(place, texel);
    });
    fit_rings(rings);
    // Needs the finished fits, and must be complete before the next pass overwrites the colours it
    // reads. The alpha weight matches the one in `Ring::add`, so the two sums can be compared.
    for_each_placed(texels, places, [&](const Place& place, std::uint32_t texel) {
        Ring& ring = rings[ring_of(place)];
        for (int c = 0; c < 3; ++c) {
            ring.evened_sums[c] += rgba_alpha(texel) / 255.0 * ring.evened(place, texel, c);
        }
    });
    for_each_placed(texels, places, [&](const Place& place, std::uint32_t& texel) {
        if (const Ring& ring = rings[ring_of(place)]; ring.fitted) {
            texel = ring.relit(place, texel);
        }
    });
}

unsigned even_rim_light(scene::Model& model) {
    unsigned changed = 0;
    for (const auto& [index, triangles] : rim_texture_use(model)) {
        scene::Texture& texture = model.textures[index];
        // Kept for the comparison below, so that a texture whose pixels come out the same is not
        // counted.
        const scene::Texels before = texture.texels;
        even_ring_light(texture, rim_texel_places(model, index));
        changed += texture.texels.pixels() != before.pixels();
    }
    return changed;
}

double ring_light_one_sidedness(const scene::Texture& texture, const RimTexelPlaces& places) {
    struct Sums {
        double count = 0, luma = 0, dy = 0, dz = 0;
    };
    if (!covers(places, texture)) {
        return 0;
    }
    const auto measured = [&](const Place& place, std::uint32_t texel) {
        // Both passes use this one test, so `rings.at` below finds a ring for every texel that
        // passes.
        return ring_of(place) >= kFirstRing && rgba_alpha(texel) >= 64;
    };
    std::map<std::int64_t, Sums> rings;
    for_each_placed(texture.texels.pixels(), places, [&](const Place& place, std::uint32_t texel) {
        if (measured(place, texel)) {
            Sums& ring = rings[ring_of(place)];
            ring.count += 1;
            ring.luma += luma_of(texel);
            ring.dy += place.dy;
            ring.dz += place.dz;
        }
    });
    // Over the rings that go round: how the luma strays from its ring's mean, by direction.
    Sums all;
    for_each_placed(texture.texels.pixels(), places, [&](const Place& place, std::uint32_t texel) {
        if (!measured(place, texel)) {
            return;
        }
        const Sums& ring = rings.at(ring_of(place));
        if (goes_round(ring.count, ring.dy, ring.dz)) {
            const double luma = luma_of(texel);
            // Measured against the ring's own mean, so that bright and dark rings do not pass for
            // one-sided light.
            const double stray = luma - ring.luma / ring.count;
            all.count += 1;
            all.luma += luma;
            all.dy += place.dy * stray;
            all.dz += place.dz * stray;
        }
    });
    // Also true when no ring goes round, which keeps the divisions below from a count of 0.
    if (!(all.luma > 0)) {
        return 0;
    }
    // If half the texels have luma 120 at dy = 1 and half 80 at dy = -1, the strays of 20 and -20
    // both give 20, and 20 / 100 is 0.2.
    return std::hypot(all.dy / all.count, all.dz / all.count) / (all.luma / all.count);
}

std::optional<double> rim_light_one_sidedness(const scene::Model& model) {
    const auto use = rim_texture_use(model);
    const auto most = std::ranges::max_element(use, {}, [](const auto& e) { return e.second; });
    // The end check comes first, as a model without textures in use has no entry to read.
    if (most == use.end() || most->second == 0) {
        return std::nullopt;
    }
    return ring_light_one_sidedness(model.textures[most->first],
                                    rim_texel_places(model, most->first));
}

}  // namespace trov
