// The arcade's car page on both sample discs: while the gearbox and tyres are chosen the flow blurs
// whatever lies below the 3D car, and the car's rising figures must go under that blur.

#include <gtest/gtest.h>

#include <memory>

#include "disc/disc.h"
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

}  // namespace
}  // namespace trov::menu
