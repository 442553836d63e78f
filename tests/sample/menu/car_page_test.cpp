// The arcade's car page on both sample discs: while the gearbox and tyres are chosen the flow blurs
// whatever lies below the 3D car, and the car's rising figures must go under that blur; the arrows
// about the colours mark the chosen one; the Vexlin edition's ratings are bars under their
// captions.

#include <gtest/gtest.h>

#include <memory>

#include "disc/disc.h"
#include "menu/files/font_spec.h"
#include "tests/sample/menu/page_reading.h"
#include "tests/support/project_paths.h"

namespace trov::menu {
namespace {

const Element* hidden_element(const Page& page, std::string_view name) {
    const Layer* hidden = find_layer(page.layers, kHiddenLayer);
    return hidden ? find_element(*hidden, name) : nullptr;
}

TEST(SampleCarPage, TheCarsFiguresLieUnderTheBlurOfItsSettings) {
    for (const char* image : {"sample.iso", "sample-vexlin.iso"}) {
        const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path(image));
        const auto files = layouts(Vfs(&disc->volume()));
        const std::vector<PageIn> found = pages_named(files, "ar/select_car");
        ASSERT_FALSE(found.empty()) << image;
        for (const PageIn& in : found) {
            const Element* car = hidden_element(in.page, "car");
            const Element* figures = hidden_element(in.page, "flow_spec");
            ASSERT_TRUE(car && figures) << image << " " << in.path;
            // The blur is drawn half a unit above the car.
            EXPECT_LT(figures->z, car->z + 0.5f) << image << " " << in.path;
        }
    }
}

TEST(SampleCarPage, TheCarsFiguresReadAsLargeAsThePagesCaptions) {
    // The flow draws each figure at six tenths of its element's size, the ratings' captions at
    // three quarters of theirs.
    constexpr float kFigureScale = 0.6f;
    constexpr float kCaptionScale = 0.75f;
    for (const char* image : {"sample.iso", "sample-vexlin.iso"}) {
        const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path(image));
        const auto files = layouts(Vfs(&disc->volume()));
        for (const PageIn& in : pages_named(files, "ar/select_car")) {
            SCOPED_TRACE(std::string(image) + " " + in.path);
            const Element* figures = hidden_element(in.page, "flow_spec");
            const Element* caption = hidden_element(in.page, "handling");
            ASSERT_TRUE(figures && figures->text && caption && caption->text);
            const FontSpec figure_font = FontSpec::parse(figures->text->font);
            const FontSpec caption_font = FontSpec::parse(caption->text->font);
            EXPECT_GE(figure_font.size * kFigureScale, caption_font.size * kCaptionScale)
                << "the figures are smaller than the ratings' captions";
            // The outlined page of the font keeps small letters apart from what lies under them.
            EXPECT_EQ(figure_font.number, 0) << figures->text->font;
        }
    }
}

/// The car pages of a sample disc, each with its disc's files.
class CarPagesOf {
public:
    explicit CarPagesOf(const char* image)
        : disc_(Disc::open(test::sample_disc_path(image))),
          vfs_(&disc_->volume()),
          files_(layouts(vfs_)),
          pages_(pages_named(files_, "ar/select_car")) {}

    const Vfs& vfs() const { return vfs_; }
    const std::vector<PageIn>& pages() const { return pages_; }

private:
    std::unique_ptr<Disc> disc_;
    Vfs vfs_;
    std::vector<std::pair<std::string, PmbFile>> files_;
    std::vector<PageIn> pages_;
};

TEST(SampleCarPage, TheArrowsAboutTheColoursMarkTheChosenOneAndCoverNoOther) {
    // The page's column of colours steps 18 down from the chosen one, and shows two before it.
    constexpr float kPitch = 18;
    for (const char* image : {"sample.iso", "sample-vexlin.iso"}) {
        const CarPagesOf car_pages(image);
        ASSERT_FALSE(car_pages.pages().empty()) << image;
        for (const PageIn& in : car_pages.pages()) {
            SCOPED_TRACE(std::string(image) + " " + in.path);
            const Element* chip = hidden_element(in.page, "color_chip");
            ASSERT_NE(chip, nullptr);
            const Box chosen = chip->box();
            const float middle = chosen.y + chosen.h / 2;
            for (const auto& [name, dy] :
                 {std::pair{"arrow_up", kPitch}, {"arrow_down", -kPitch}}) {
                const Element* arrow = hidden_element(in.page, name);
                ASSERT_NE(arrow, nullptr) << name;
                const Box placed =
                    Box{chosen.x, middle + dy, chosen.w, 0}.centred(arrow->w, arrow->h);
                int shown = 0;
                for (int d = -2; d <= 6; ++d) {
                    const Box colour = {chosen.x, chosen.y - kPitch * static_cast<float>(d),
                                        chosen.w, chosen.h};
                    const int over =
                        opaque_texels_inside(car_pages.vfs(), in, *arrow, placed, colour);
                    EXPECT_EQ(over, 0) << name << " covers the colour " << d << " from the chosen";
                }
                shown = opaque_texels_inside(car_pages.vfs(), in, *arrow, placed, placed);
                EXPECT_GT(shown, 0) << name;
            }
            // The arrow to the next car stands beside the colours: at the chosen one's height.
            const Element* next = hidden_element(in.page, "arrow_r");
            ASSERT_NE(next, nullptr);
            EXPECT_NEAR(next->y + next->h / 2, middle, chosen.h / 2) << "the next car's arrow";
        }
    }
}

TEST(SampleCarPage, TheVexlinRatingsAreBarsUnderTheirCaptions) {
    const CarPagesOf car_pages("sample-vexlin.iso");
    int vexlin_pages = 0;
    for (const PageIn& in : car_pages.pages()) {
        // The disc also carries the arcade's own menus, whose ratings are rings.
        if (!in.path.starts_with("menu/US/vexlin")) {
            continue;
        }
        ++vexlin_pages;
        for (const char* rating : {"handling", "speed", "acceleration"}) {
            SCOPED_TRACE(in.path + " " + rating);
            const Element* caption = hidden_element(in.page, rating);
            const Element* bar = hidden_element(in.page, std::string(rating) + "_gauge");
            ASSERT_TRUE(caption && bar);
            // The flow cuts the bar to the rating's length from its left end.
            EXPECT_GT(opaque_texels_inside(car_pages.vfs(), in, *bar, bar->box(), bar->box()), 0)
                << "the bar shows nothing";
            EXPECT_LE(bar->y + bar->h, caption->y) << "the bar is not under its caption";
            const Box letters = text_area(*caption);
            EXPECT_LT(bar->x, letters.x + letters.w);
            EXPECT_GT(bar->x + bar->w, letters.x + letters.w)
                << "the bar is shorter than its caption";
        }
    }
}

}  // namespace
}  // namespace trov::menu
