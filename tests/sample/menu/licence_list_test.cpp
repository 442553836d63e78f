// The Vexlin edition's list of licence tests, read back from its sample disc: each row says on
// which course its test is driven, each column says what it holds, and the medal that the flow
// centres on a passed test's button leaves the test's name readable.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "disc/disc.h"
#include "sample/cars/database.h"
#include "sample/cars/events.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

/// The widget of the page that the flow fills with this class, for the test of that number.
const Element* filled_widget(const Page& page, std::string_view class_name, int test) {
    for (const Layer& layer : page.layers) {
        for (const Element& widget : layer.widgets) {
            if (widget.class_name && widget.widget_class() == class_name &&
                widget.name.find(std::to_string(test)) != std::string::npos) {
                return &widget;
            }
        }
    }
    return nullptr;
}

/// The element of the page's own layers that shows this text, or null.
const Element* element_showing(const Page& page, std::string_view text) {
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (layer.name != kHiddenLayer && element.text && element.text->text == text) {
                return &element;
            }
        }
    }
    return nullptr;
}

class SampleLicenceList : public testing::Test {
protected:
    SampleLicenceList()
        : disc(Disc::open(test::sample_disc_path("sample-vexlin.iso"))),
          vfs(&disc->volume()),
          files(layouts(vfs)),
          found(pages_named(files, "ar/select_license")) {}

    std::unique_ptr<Disc> disc;
    Vfs vfs;
    std::vector<std::pair<std::string, PmbFile>> files;
    std::vector<PageIn> found;
};

TEST_F(SampleLicenceList, EachRowNamesItsCourseUnderHeadingsForItsColumns) {
    ASSERT_FALSE(found.empty());
    const Page& page = found.front().page;
    const std::vector<const sample::EventDescription*> tests = sample::licence_tests(true);
    ASSERT_GE(page.items.size(), 3u);
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const Element& button = page.items[i];
        ASSERT_TRUE(button.text) << button.name;
        EXPECT_THAT(button.text->text, testing::HasSubstr(sample::course_title(tests[i]->course)))
            << button.name;
    }
    const Element& first = page.items.front();
    const std::pair<const char*, const char*> columns[] = {{"Car", "car_name_license"},
                                                           {"Gold", "license_time_gold"},
                                                           {"Silver", "license_time_silver"},
                                                           {"Bronze", "license_time_bronze"}};
    for (const auto& [caption, class_name] : columns) {
        const Element* heading = element_showing(page, caption);
        const Element* cell = filled_widget(page, class_name, 0);
        ASSERT_TRUE(heading && cell) << caption;
        EXPECT_EQ(heading->x, cell->x) << caption << " stands over another column";
        EXPECT_GE(heading->y, first.y + first.h) << caption << " is not above the rows";
        EXPECT_FALSE(overlap(text_area(*heading), first.box())) << caption;
    }
}

TEST_F(SampleLicenceList, AMedalOnItsTestsButtonLeavesTheTestsNameClear) {
    ASSERT_FALSE(found.empty());
    const PageIn& in = found.front();
    const Layer* hidden = find_layer(in.page.layers, kHiddenLayer);
    ASSERT_NE(hidden, nullptr);
    for (const char* medal : {"item_gold", "item_silver", "item_bronze"}) {
        const Element* picture = find_element(*hidden, medal);
        ASSERT_NE(picture, nullptr) << medal;
        for (const Element& button : in.page.items) {
            // The flow centres the medal on the button.
            const Box placed = button.box().centred(picture->w, picture->h);
            const int on_name = opaque_texels_inside(vfs, in, *picture, placed, text_area(button));
            const int on_button = opaque_texels_inside(vfs, in, *picture, placed, button.box());
            EXPECT_EQ(on_name, 0) << medal << " stands on \"" << button.text->text << "\"";
            EXPECT_GT(on_button, 0) << medal << " shows nowhere on " << button.name;
        }
    }
}

}  // namespace
}  // namespace trov::menu
