// The lists beside the sample disc's race menus, read back from the disc: a championship's points
// stand on their car's line, and a records list has a line for each entry's car.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sample/menu/page_reading.h"

namespace trov::menu {
namespace {

/// The race menus' root layers that hold an element of this name, with their files' paths.
std::vector<std::pair<std::string, const Layer*>> roots_with(std::string_view element) {
    static const std::vector<std::pair<std::string, PmbFile>> files = layouts();
    std::vector<std::pair<std::string, const Layer*>> found;
    for (const PageIn& in : pages_named(files, "root")) {
        const Layer* layer = find_layer(in.page.layers, kDefaultLayer);
        if (layer && find_element(*layer, element)) {
            found.emplace_back(in.path, layer);
        }
    }
    return found;
}

float middle(const Box& box) {
    return box.y + box.h / 2;
}

TEST(RaceMenuLists, AChampionshipsPointsStandOnTheirCarsLine) {
    const auto roots = roots_with("list_points1");
    ASSERT_FALSE(roots.empty());
    for (const auto& [path, layer] : roots) {
        for (int n = 1; n <= 6; ++n) {
            const std::string digit = std::to_string(n);
            const Element* points = find_element(*layer, "list_points" + digit);
            const Element* name = find_element(*layer, "list_name" + digit);
            const Element* time = find_element(*layer, "list_time" + digit);
            ASSERT_TRUE(points && name && time) << path << " line " << n;
            const Box line = name->box();
            EXPECT_GE(middle(points->box()), line.y) << path << " line " << n;
            EXPECT_LE(middle(points->box()), line.y + line.h) << path << " line " << n;
            EXPECT_FALSE(overlap(points->box(), line)) << path << " line " << n;
            EXPECT_FALSE(overlap(points->box(), time->box())) << path << " line " << n;
        }
    }
}

TEST(RaceMenuLists, ARecordsListHasALineForTheCarOfEachEntry) {
    // The race writes each entry's holder, time and car to the elements of these names.
    const auto roots = roots_with("qm_rank_name1");
    ASSERT_FALSE(roots.empty());
    for (const auto& [path, layer] : roots) {
        for (int n = 1; n <= 3; ++n) {
            const std::string digit = std::to_string(n);
            const Element* holder = find_element(*layer, "qm_rank_name" + digit);
            const Element* car = find_element(*layer, "qm_list_car_name" + digit);
            ASSERT_TRUE(holder && car) << path << " entry " << n;
            EXPECT_LT(car->y, holder->y) << path << " entry " << n;
        }
    }
}

}  // namespace
}  // namespace trov::menu
