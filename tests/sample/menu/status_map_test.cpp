// The Vexlin edition's status map, read back from its sample disc: the flow darkens the places
// that are still locked and stands its pointer on the place under the cursor, and every place's
// name must read through both.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "disc/disc.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

/// The text of an element, empty when it has none.
std::string text_of(const Element& element) {
    return element.text ? element.text->text : std::string();
}

/// The element of the page's own layers (not its hidden one) that is named so, or null.
const Element* shown_element(const Page& page, const std::string& name) {
    for (const Layer& layer : page.layers) {
        if (layer.name == kHiddenLayer) {
            continue;
        }
        for (const Element& element : layer.elements) {
            if (element.name == name) {
                return &element;
            }
        }
    }
    return nullptr;
}

class SampleStatusMap : public testing::Test {
protected:
    SampleStatusMap()
        : disc(Disc::open(test::sample_disc_path("sample-vexlin.iso"))),
          vfs(&disc->volume()),
          files(layouts(vfs)) {}

    const PageIn& status() {
        found = pages_named(files, "ar/status");
        EXPECT_FALSE(found.empty()) << "no status page";
        return found.front();
    }

    std::unique_ptr<Disc> disc;
    Vfs vfs;
    std::vector<std::pair<std::string, PmbFile>> files;
    std::vector<PageIn> found;
};

TEST_F(SampleStatusMap, APlaceIsNamedApartFromWhatTheFlowDarkens) {
    const Page& page = status().page;
    ASSERT_GE(page.items.size(), 5u);
    for (const Element& item : page.items) {
        EXPECT_EQ(text_of(item), "") << item.name << " carries its name on the darkened plate";
        for (const Element& alt : item.alts) {
            EXPECT_EQ(text_of(alt), "") << item.name << "'s focused look carries its name";
        }
        const Element* name = shown_element(page, item.name + "_name");
        ASSERT_NE(name, nullptr) << item.name << " has no name";
        EXPECT_NE(text_of(*name), "") << item.name;
        EXPECT_TRUE(overlap(text_area(*name), item.box())) << item.name << "'s name stands apart";
    }
}

TEST_F(SampleStatusMap, ThePointerAtAPlacesMiddleLeavesEveryNameClear) {
    const PageIn& in = status();
    const Page& page = in.page;
    const Layer* hidden = find_layer(page.layers, kHiddenLayer);
    ASSERT_NE(hidden, nullptr);
    const Element* pointer = nullptr;
    for (const Element& element : hidden->elements) {
        pointer = element.name == "pointer" ? &element : pointer;
    }
    ASSERT_TRUE(pointer && pointer->image) << "no pointer";
    for (const Element& item : page.items) {
        // The flow stands the pointer's top left corner on the middle of the focused place.
        const float left = item.x + item.w / 2;
        const float top = item.y + item.h / 2;
        const Element* name = shown_element(page, item.name + "_name");
        ASSERT_NE(name, nullptr) << item.name;
        const int over = opaque_texels_inside(
            vfs, in, *pointer, {left, top - pointer->h, pointer->w, pointer->h}, text_area(*name));
        ASSERT_GE(over, 0) << "the pointer's picture";
        EXPECT_EQ(over, 0) << "the pointer stands on \"" << text_of(*name) << "\"";
    }
}

// The flow scrolls the map to bring the place under the cursor to the page's middle. Wherever the
// cursor stands, every place that shows at all shows whole, beginning with the overview, which
// the map opens on.
TEST_F(SampleStatusMap, NoPlaceIsCutByThePagesEdgeWhereverTheCursorStands) {
    const Page& page = status().page;
    ASSERT_FALSE(page.items.empty());
    EXPECT_EQ(page.items.front().name, "game_status") << "the map opens on its overview";
    const auto inside = [](float low, float high, float from, float to) {
        return low >= from && high <= to;
    };
    const auto outside = [](float low, float high, float from, float to) {
        return high <= from || low >= to;
    };
    for (const Element& focused : page.items) {
        const float middle_x = focused.x + focused.w / 2;
        const float middle_y = focused.y + focused.h / 2;
        const float left = middle_x - kCanvasWidth / 2;
        const float bottom = middle_y - kCanvasHeight / 2;
        for (const Element& item : page.items) {
            const bool across = inside(item.x, item.x + item.w, left, left + kCanvasWidth);
            const bool up = inside(item.y, item.y + item.h, bottom, bottom + kCanvasHeight);
            const bool hidden = outside(item.x, item.x + item.w, left, left + kCanvasWidth) ||
                                outside(item.y, item.y + item.h, bottom, bottom + kCanvasHeight);
            EXPECT_TRUE((across && up) || hidden)
                << item.name << " is cut by the page's edge beside " << focused.name;
        }
    }
}

}  // namespace
}  // namespace trov::menu
