/*
 * Fills the colour of fully transparent texels from the visible ones around them and leaves their
 * alpha at 0. The entry function first checks that the texture holds both kinds of texel and that
 * its texel count matches its size, then a spreader edits the texels in place. The spreader starts
 * from the texels with nonzero alpha and works outward one ring at a time, keeping a state per
 * texel that tells which colours may already be averaged.
 */
#include "model/texture/decode/colour_cut.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"

namespace trov::zvm1 {
namespace {

/// Spreads colour outward from the visible texels. Each ring is found from the one before it, so
/// the work grows with the number of texels and not with the width of the gaps.
class ColourSpread {
public:
    ColourSpread(scene::Texture& texture, bool wrap_u, bool wrap_v)
        : pixels_(texture.texels.edit()),
          width_(static_cast<int>(texture.width)),
          height_(static_cast<int>(texture.height)),
          wrap_u_(wrap_u),
          wrap_v_(wrap_v),
          states_(pixels_.size(), State::unknown) {}

    void run() {
        std::vector<std::size_t> ring;
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            if (rgba_alpha(pixels_[i]) != 0) {
                ring.push_back(i);
            }
        }
        while (!ring.empty()) {
            for (const std::size_t texel : ring) {
                // A ring becomes known only here, after the pass before has coloured all of it.
                // Texels of one ring therefore never read each other, and the result does not
                // depend on their order.
                states_[texel] = State::known;
            }
            ring = ring_around(ring);
            for (const std::size_t texel : ring) {
                pixels_[texel] = mean_of_known_neighbours(texel);
            }
        }
    }

private:
    enum class State : std::uint8_t { unknown, next, known };

    template <typename Visit>
    void for_each_neighbour(std::size_t texel, Visit visit) const {
        const int x = static_cast<int>(texel % width_);
        const int y = static_cast<int>(texel / width_);
        for (int row = y - 1; row <= y + 1; ++row) {
            if (!wrap_v_ && (row < 0 || row >= height_)) {
                continue;
            }
            const std::size_t start = static_cast<std::size_t>(wrap_index(row, height_)) * width_;
            for (int column = x - 1; column <= x + 1; ++column) {
                if (column >= 0 && column < width_) {
                    visit(start + column);
                } else if (wrap_u_) {
                    visit(start + wrap_index(column, width_));
                }
            }
        }
    }

    std::vector<std::size_t> ring_around(const std::vector<std::size_t>& inner) {
        std::vector<std::size_t> ring;
        for (const std::size_t texel : inner) {
            for_each_neighbour(texel, [&](std::size_t neighbour) {
                if (states_[neighbour] == State::unknown) {
                    // Marked at once, so that a texel touching several texels of the inner ring is
                    // listed only once.
                    states_[neighbour] = State::next;
                    ring.push_back(neighbour);
                }
            });
        }
        return ring;
    }

    std::uint32_t mean_of_known_neighbours(std::size_t texel) const {
        int sums[3] = {};
        int count = 0;
        for_each_neighbour(texel, [&](std::size_t neighbour) {
            if (states_[neighbour] == State::known) {
                for (int c = 0; c < 3; ++c) {
                    sums[c] += rgba_channel(pixels_[neighbour], c);
                }
                ++count;
            }
        });
        // The count is at least 1, because a texel joins a ring only through a known neighbour.
        // Adding half of it rounds to nearest: a sum of 10 over 4 neighbours gives 12 / 4 = 3.
        const auto mean = [&](int c) { return (sums[c] + count / 2) / count; };
        return pack_rgba(mean(0), mean(1), mean(2), 0);
    }

    // Declared before `states_`, which takes its size from this during construction.
    std::vector<std::uint32_t>& pixels_;
    int width_;
    int height_;
    bool wrap_u_;
    bool wrap_v_;
    std::vector<State> states_;
};

}  // namespace

void colour_cut_texels(scene::Texture& texture, bool wrap_u, bool wrap_v) {
    const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
    const std::size_t transparent = std::ranges::count(pixels, 0, rgba_alpha);
    // The size check keeps the spreader's row and column arithmetic within the texels. With no
    // visible texel there would be no colour to spread.
    if (pixels.size() == std::size_t{texture.width} * texture.height && transparent != 0 &&
        transparent != pixels.size()) {
        ColourSpread(texture, wrap_u, wrap_v).run();
    }
}

void colour_cut_texels(scene::Texture& texture) {
    colour_cut_texels(texture, !texture.clamp_u, !texture.clamp_v);
}

}  // namespace trov::zvm1
