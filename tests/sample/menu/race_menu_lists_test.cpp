// The sample disc's race menus, read back from the disc: a championship's points stand on their
// car's line, a records list has a line for each entry's car, a run alone is headed by its
// arcade name, and Exit says what it leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sample/menu/page_reading.h"

namespace trov::menu {
namespace {

const std::vector<std::pair<std::string, PmbFile>>& disc_layouts() {
    static const std::vector<std::pair<std::string, PmbFile>> files = layouts();
    return files;
}

/// The race menus' root layers that hold an element of this name, with their files' paths.
std::vector<std::pair<std::string, const Layer*>> roots_with(std::string_view element) {
    const std::vector<std::pair<std::string, PmbFile>>& files = disc_layouts();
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

/// The text of an element on a page of one layout file; empty when there is none.
std::string text_on(std::string_view file, std::string_view page, std::string_view element) {
    for (const PageIn& in : pages_named(disc_layouts(), page)) {
        const Layer* layer = find_layer(in.page.layers, kDefaultLayer);
        const Element* found = layer ? find_element(*layer, element) : nullptr;
        if (in.path == file && found && found->text) {
            return found->text->text;
        }
    }
    return "";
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

TEST(RaceMenuLists, ARunAloneIsHeadedAsTheArcadeNamesIt) {
    // The arcade's "Time attack" runs with no set laps, its "Time trial" a set car and course.
    const struct {
        const char* file;
        const char* title;
    } cases[] = {
        {"menu/US/qm_arc_tt_free1.pmb", "Time attack"},
        {"menu/US/qm_arc_tt_ltd1.pmb", "Time trial"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_on(c.file, "root", "qm_title"), c.title) << c.file;
    }
}

TEST(RaceMenuLists, ExitSaysWhatItLeaves) {
    const struct {
        const char* file;
        const char* question;
    } cases[] = {
        {"menu/US/qm_zv_event_champ2.pmb", "Leave the championship?"},
        // The page after a round, the last round's too, where there is no next round to go on to.
        {"menu/US/qm_zv_result_champ2.pmb", "Leave? This round counts."},
        {"menu/US/qm_zv_event2.pmb", "Leave?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_on(c.file, "exit_sure", "title"), c.question) << c.file;
    }
}

}  // namespace
}  // namespace trov::menu
