/*
 * Turns several looks of one picture into a shared index array and a palette per look. Pixels are
 * grouped by position over the looks together, because one index has to serve them all. The pixels
 * start as one group; split_into_groups halves the group with the widest channel range until the
 * entries run out or nothing differs. index_pictures then gives each group an entry and averages
 * its colour in each look.
 */
#include "sample/kit/indexed_picture.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace trov::sample {
namespace {

/// The pixels that share a palette entry, with the channel in which they differ most.
struct Group {
    std::vector<std::size_t> pixels;
    // Stays null while range is 0, so check the range before following it.
    const Picture* look = nullptr;
    int channel = 0;
    int low = 0;
    int range = 0;
};

Group group_of(std::vector<std::size_t> pixels, const std::vector<Picture>& looks) {
    Group group{std::move(pixels)};
    for (const Picture& look : looks) {
        for (int c = 0; c < 4; ++c) {
            const auto value = [&](std::size_t pixel) {
                return rgba_channel(look.pixels[pixel], c);
            };
            // Yields pixel positions rather than channel values, and needs at least one pixel.
            const auto [low, high] = std::ranges::minmax(group.pixels, {}, value);
            if (value(high) - value(low) > group.range) {
                group.look = &look;
                group.channel = c;
                group.low = value(low);
                group.range = value(high) - value(low);
            }
        }
    }
    return group;
}

/// Halves the widest group until every group is of one colour or there are enough of them.
std::vector<Group> split_into_groups(const std::vector<Picture>& looks, std::size_t most) {
    std::vector<std::size_t> all(looks.front().pixels.size());
    std::iota(all.begin(), all.end(), 0);
    std::vector<Group> groups{group_of(std::move(all), looks)};
    while (groups.size() < most) {
        Group& widest = *std::ranges::max_element(groups, {}, &Group::range);
        if (widest.range == 0) {
            break;
        }
        std::vector<std::size_t> halves[2];
        for (const std::size_t pixel : widest.pixels) {
            const int value = rgba_channel(widest.look->pixels[pixel], widest.channel);
            // With low 10 and range 5, values 10 to 12 go to the first half and 13 to 15 to the
            // second. A positive range puts the lowest and the highest value in different halves,
            // so neither is empty.
            halves[value > widest.low + widest.range / 2].push_back(pixel);
        }
        // This comes before the push, which may reallocate the vector and leave the reference
        // dangling.
        widest = group_of(std::move(halves[0]), looks);
        groups.push_back(group_of(std::move(halves[1]), looks));
    }
    return groups;
}

std::uint32_t mean_colour(const Picture& look, const std::vector<std::size_t>& pixels) {
    const auto mean = [&](int c) {
        double sum = 0;
        for (const std::size_t pixel : pixels) {
            sum += rgba_channel(look.pixels[pixel], c);
        }
        return round_channel(sum / pixels.size());
    };
    return pack_rgba(mean(0), mean(1), mean(2), mean(3));
}

}  // namespace

IndexedPicture index_pictures(const std::vector<Picture>& looks, std::size_t entries) {
    const auto differs = [&](const Picture& look) {
        return look.pixels.empty() || look.width != looks[0].width ||
               look.height != looks[0].height;
    };
    // An empty picture is refused too, since group_of needs a pixel to measure.
    if (looks.empty() || std::ranges::any_of(looks, differs)) {
        throw std::invalid_argument("indexed picture: the looks must be of one size");
    }
    IndexedPicture indexed;
    indexed.indices.resize(looks[0].pixels.size());
    // Entries beyond the last group stay 0.
    indexed.palettes.assign(looks.size(), std::vector<std::uint32_t>(entries));
    const std::vector<Group> groups = split_into_groups(looks, entries);
    for (std::uint32_t entry = 0; entry < groups.size(); ++entry) {
        for (const std::size_t pixel : groups[entry].pixels) {
            indexed.indices[pixel] = entry;
        }
        for (std::size_t look = 0; look < looks.size(); ++look) {
            indexed.palettes[look][entry] = mean_colour(looks[look], groups[entry].pixels);
        }
    }
    return indexed;
}

}  // namespace trov::sample
