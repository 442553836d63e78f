/*
 * Reads the paint table of a set, and computes texels for body colours that are not among the
 * stock paints. The computation starts from textures decoded once per paint. Averaging the texels
 * that differ between paints gives a body colour for each paint, and the wanted colour is scaled
 * by how those compare with their nominal colours. Each differing texel then gets a line fitted
 * against the body colours, which is read off at the wanted colour; the other texels keep the base
 * paint.
 */
#include "model/texture/decode/paint.h"

#include <algorithm>
#include <array>

#include "core/bytes/budget.h"
#include "core/color/rgba.h"
#include "model/texture/tex1.h"
#include "model/texture/tex1_layout.h"

namespace trov::zvm1 {
namespace {

using Rgb = std::array<double, 3>;

Rgb rgb_of(std::uint32_t colour) {
    return {1.0 * rgba_channel(colour, 0), 1.0 * rgba_channel(colour, 1),
            1.0 * rgba_channel(colour, 2)};
}

/// The colour whose channels are `channel_value(0)` to `channel_value(2)`, rounded.
template <typename Function>
std::uint32_t colour_from(Function channel_value, std::uint8_t alpha) {
    return pack_rgba(round_channel(channel_value(0)), round_channel(channel_value(1)),
                     round_channel(channel_value(2)), alpha);
}

double sum(const Rgb& c) {
    return c[0] + c[1] + c[2];
}

double dot(const Rgb& a, const Rgb& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double luminance(std::uint32_t colour) {
    return dot({0.299, 0.587, 0.114}, rgb_of(colour));
}

// Must hold before `changes_with_paint` is used, since that reads the same position in every
// decode. An empty list passes without reading `decodes[0]`.
bool equally_long(const PaintDecodes& decodes) {
    return std::ranges::all_of(decodes,
                               [&](const auto& each) { return each.size() == decodes[0].size(); });
}

bool changes_with_paint(const PaintDecodes& decodes, std::size_t texel) {
    return std::ranges::any_of(decodes, [&](const auto& each) {
        // Comparing with the first paint is enough, since texels that all equal it also equal each
        // other. A difference in alpha alone does not count.
        return ((each[texel] ^ decodes[0][texel]) & kRgbMask) != 0;
    });
}

/// Fits a texel's channels against the body's with one straight line over all paints, those
/// nearest the wanted colour counting most.
class PaintFit {
public:
    PaintFit(const std::vector<std::uint32_t>& body, std::uint32_t wanted)
        : wanted_(rgb_of(wanted)) {
        double squares = 0;
        for (const std::uint32_t colour : body) {
            const Rgb b = rgb_of(colour);
            const Rgb apart = {b[0] - wanted_[0], b[1] - wanted_[1], b[2] - wanted_[2]};
            // A paint equal to the wanted colour weighs 1 / 400, and one at a distance of 20
            // weighs half that. The 400 also keeps the division away from zero.
            const double weight = 1 / (dot(apart, apart) + 400);
            paints_.push_back({b, weight});
            // Each paint gives the fit three points, one per channel, so its weight counts three
            // times.
            total_weight_ += 3 * weight;
            body_sum_ += weight * sum(b);
            squares += weight * dot(b, b);
        }
        spread_ = squares - body_sum_ * body_sum_ / total_weight_;
    }

    std::uint32_t colour(const PaintDecodes& decodes, std::size_t texel, std::uint8_t alpha) const {
        double texel_sum = 0;
        double products = 0;
        for (std::size_t k = 0; k < paints_.size(); ++k) {
            const Rgb t = rgb_of(decodes[k][texel]);
            texel_sum += paints_[k].weight * sum(t);
            products += paints_[k].weight * dot(paints_[k].body, t);
        }
        // The usual weighted least-squares slope. When the body values hardly vary, no slope can
        // be found, and the texel becomes its weighted mean over the paints.
        const double slope =
            spread_ > 1e-9 ? (products - body_sum_ * texel_sum / total_weight_) / spread_ : 0;
        const double intercept = (texel_sum - slope * body_sum_) / total_weight_;
        // The three channels share one line: with a slope of 0.5 and an intercept of 10, a wanted
        // channel of 200 gives 110.
        return colour_from([&](int c) { return slope * wanted_[c] + intercept; }, alpha);
    }

private:
    struct Paint {
        Rgb body;
        double weight;
    };

    Rgb wanted_;
    std::vector<Paint> paints_;
    double total_weight_ = 0;
    double body_sum_ = 0;
    double spread_ = 0;
};

}  // namespace

// From the lowest bit up, the word holds 5 bits of `csa`, 14 of `cbp`, 4 of `cpsm` and 9 of
// `texture`. The initialiser follows the order of the struct's members, not that of the bits.
PaletteSwap PaletteSwap::unpack(std::uint32_t word) {
    return {word >> 23, (word >> 5) & 0x3FFF, word & 31, (word >> 19) & 15};
}

std::uint32_t PaletteSwap::pack() const {
    // Nothing is masked here, so each field must already fit its bits.
    return texture << 23 | cpsm << 19 | cbp << 5 | csa;
}

std::vector<PaintVariant> paint_variants(ByteSpan set) {
    const std::size_t table = Tex1::is_tex1(set) ? read_u32(set, tex1::kPaintTableField) : 0;
    const std::size_t count = table == 0 ? 0 : read_u32(set, table);
    Budget budget(kParseLimit, tex1::kSetTooLarge);
    std::vector<PaintVariant> variants;
    for (std::size_t v = 0; v < count; ++v) {
        // The table is a count followed by one offset per variant, each measured from the start of
        // the set.
        const ByteSpan block = slice(set, read_u32(set, table + 4 + 4 * v));
        const std::size_t listed = read_u32(block, 0) & 0xFFFF;
        // The listed count is cut to the words that follow the first: a block of 40 bytes holds at
        // most 9 swaps.
        const std::size_t swaps = std::min(listed, block.size() / 4 - 1);
        // Charged for each variant before its swaps are stored, because several offsets may name
        // the same block and so list more than the set's own size.
        budget.spend(sizeof(PaintVariant) + swaps * sizeof(PaletteSwap));
        PaintVariant& variant = variants.emplace_back();
        for (std::size_t s = 0; s < swaps; ++s) {
            variant.swaps.push_back(PaletteSwap::unpack(read_u32(block, 4 + 4 * s)));
        }
    }
    return variants;
}

std::vector<std::uint32_t> paint_body_colours(const std::vector<PaintDecodes>& decodes) {
    std::size_t paints = 0;
    for (const PaintDecodes& texture : decodes) {
        paints = std::max(paints, texture.size());
    }
    std::vector<Rgb> sums(paints);
    double count = 0;
    for (const PaintDecodes& texture : decodes) {
        // A texture not decoded under every paint is left out, as it would add to some sums and
        // not to others while the count is shared.
        if (texture.empty() || texture.size() != paints || !equally_long(texture)) {
            continue;
        }
        for (std::size_t texel = 0; texel < texture[0].size(); ++texel) {
            if (!changes_with_paint(texture, texel)) {
                continue;
            }
            for (std::size_t k = 0; k < paints; ++k) {
                const Rgb t = rgb_of(texture[k][texel]);
                sums[k] = {sums[k][0] + t[0], sums[k][1] + t[1], sums[k][2] + t[2]};
            }
            ++count;
        }
    }
    std::vector<std::uint32_t> body;
    for (const Rgb& total : sums) {
        body.push_back(count == 0 ? 0 : colour_from([&](int c) { return total[c] / count; }, 0));
    }
    return body;
}

std::uint32_t computed_body_colour(const ComputedPaint& paint,
                                   const std::vector<std::uint32_t>& body) {
    double actual = 0;
    double nominal = 0;
    for (std::size_t i = 0; i < std::min(body.size(), paint.references.size()); ++i) {
        actual += luminance(body[i]);
        nominal += luminance(paint.references[i]);
    }
    // Stock paints with a summed luminance of 300 against a nominal 600 give 0.5, so a wanted
    // channel of 200 becomes 100. Without references the nominal sum is 0 and the colour stays
    // unscaled.
    const double scale = nominal > 1 ? std::clamp(actual / nominal, 0.2, 2.0) : 1;
    return colour_from([&](int c) { return rgba_channel(paint.colour, c) * scale; }, 0);
}

std::vector<std::uint32_t> computed_paint_texels(const PaintDecodes& decodes,
                                                 const std::vector<std::uint32_t>& body,
                                                 std::uint32_t wanted, int base) {
    if (decodes.empty()) {
        return {};
    }
    // This copy of the base paint is also the result when no fit is possible.
    auto texels = decodes[std::clamp(base, 0, static_cast<int>(decodes.size()) - 1)];
    if (body.size() != decodes.size() || !equally_long(decodes)) {
        return texels;
    }
    const PaintFit fit(body, wanted);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        if (changes_with_paint(decodes, i)) {
            // Only the colour is fitted; alpha stays that of the base paint.
            texels[i] = fit.colour(decodes, i, rgba_alpha(texels[i]));
        }
    }
    return texels;
}

}  // namespace trov::zvm1
