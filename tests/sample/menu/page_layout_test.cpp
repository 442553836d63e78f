// The sample disc's menu pages, read back from the disc: nothing that a page shows at once stands
// on another of its texts.

#include <gtest/gtest.h>

#include "menu/files/font_spec.h"
#include "menu/files/pmb_file.h"
#include "tests/support/disc/sample_vfs.h"
#include "text/latin_font.h"

namespace trov::menu {
namespace {

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool on_the_canvas(const Box& box) {
    return overlap(box, kWholeCanvas);
}

/// Every layout of the disc's own language, with its path.
std::vector<std::pair<std::string, PmbFile>> layouts() {
    std::vector<std::pair<std::string, PmbFile>> files;
    const Vfs& vfs = test::sample_vfs();
    for (const std::string& name : vfs.list_dir("menu/US")) {
        if (name.ends_with(".pmb")) {
            const std::string path = "menu/US/" + name;
            files.emplace_back(path, PmbFile::parse(vfs.read(path).value()));
        }
    }
    return files;
}

/// The hint lines that show while one item or another has the focus.
std::vector<const Element*> hints(const Page& page) {
    std::vector<const Element*> found;
    for (const Layer& layer : page.layers) {
        for (const Element& element : layer.elements) {
            if (element.name == "hint") {
                found.push_back(&element);
            }
        }
    }
    return found;
}

TEST(SamplePageLayout, NoItemStandsOnAHintLine) {
    const auto files = layouts();
    ASSERT_FALSE(files.empty());
    int hinted = 0;
    for (const auto& [path, file] : files) {
        for (const Page& page : file.pages) {
            const std::vector<const Element*> lines = hints(page);
            hinted += lines.empty() ? 0 : 1;
            for (const Element& item : page.items) {
                for (const Element* line : lines) {
                    EXPECT_FALSE(on_the_canvas(item.box()) && overlap(item.box(), line->box()))
                        << path << " " << page.name << ": " << item.name;
                }
            }
        }
    }
    EXPECT_GT(hinted, 5);
}

/// The band of a box that its one line of text takes, by the text's vertical alignment.
Box text_band(const Element& element) {
    const FontSpec spec = FontSpec::parse(element.text->font);
    float line = spec.size;
    for (const char* path : text::kFontFilePaths) {
        const text::FontFile file = text::FontFile::parse(test::sample_vfs().read(path).value());
        for (const text::LatinFont& font : file.fonts) {
            line = font.name == spec.name ? font.line_height * spec.scale_y : line;
        }
    }
    const Box box = element.box();
    switch (element.text->vertical()) {
    case TextAlign::start:
        return {box.x, box.y + box.h - line, box.w, line};
    case TextAlign::centre:
        return {box.x, box.y + (box.h - line) / 2, box.w, line};
    default:
        return {box.x, box.y, box.w, line};
    }
}

TEST(SamplePageLayout, TheMapsPointerHangsBelowEachPlacesName) {
    const PmbFile file = PmbFile::parse(test::sample_vfs().read("menu/US/zv_mode1.pmb").value());
    const Page& map = file.pages.at(file.find_page("map"));
    const Layer* hidden = find_layer(map.layers, kHiddenLayer);
    const Element* pointer = hidden ? find_element(*hidden, "pointer") : nullptr;
    ASSERT_NE(pointer, nullptr);
    ASSERT_FALSE(map.items.empty());
    for (const Element& place : map.items) {
        // The career hangs the pointer's top left corner from the middle of the place it is on.
        const float middle_x = place.x + place.w / 2;
        const float middle_y = place.y + place.h / 2;
        const Box hung = {middle_x, middle_y - pointer->h, pointer->w, pointer->h};
        for (const Element* form : {&place, &place.alts.at(0)}) {
            ASSERT_TRUE(form->text) << place.name;
            EXPECT_FALSE(overlap(hung, text_band(*form))) << place.name;
        }
    }
}

/// The page of the layouts that has this name.
const Page* page_named(const std::vector<std::pair<std::string, PmbFile>>& files,
                       std::string_view name) {
    for (const auto& [path, file] : files) {
        const int index = file.find_page(name);
        if (index >= 0) {
            return &file.pages.at(static_cast<std::size_t>(index));
        }
    }
    return nullptr;
}

TEST(SamplePageLayout, TheCarPagesSpecificationsRiseClearOfItsArrowsRatingsAndColours) {
    const auto files = layouts();
    const Page* car_page = page_named(files, "ar/select_car");
    ASSERT_NE(car_page, nullptr);
    const Layer* hidden = find_layer(car_page->layers, kHiddenLayer);
    ASSERT_NE(hidden, nullptr);
    const Element* spec = find_element(*hidden, "flow_spec");
    ASSERT_NE(spec, nullptr);
    // Each pair of lines is drawn at six tenths of the box, around its middle, the second line 14
    // below the first, and rises 160 over its four seconds.
    const Box line = spec->box().centred(spec->w * 0.6f, spec->h * 0.6f);
    const Box swept = {line.x, line.y - 14, line.w, line.h + 14 + 160};
    int checked = 0;
    for (const char* name :
         {"arrow_l", "arrow_r", "handling", "speed", "acceleration", "handling_gauge",
          "speed_gauge", "acceleration_gauge", "color_chip", "color_name", "color_selection"}) {
        if (const Element* other = find_element(*hidden, name)) {
            ++checked;
            EXPECT_FALSE(overlap(swept, other->box())) << name;
        }
    }
    EXPECT_EQ(checked, 11);
}

}  // namespace
}  // namespace trov::menu
