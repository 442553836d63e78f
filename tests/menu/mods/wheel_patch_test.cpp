/*
 * Runs patch_wheel_flow and then patch_wheel_layout over a small wheel shop and the garage's wheel
 * list, and checks where each mod wheel appears. Tests add their wheels first, because reader()
 * serves the list as it stands when called. The flow step fills the shared wheel plan and adds
 * shop pages, and the layout step then receives the patched flow. The label font and the thumbnail
 * scaling are tested on their own at the end.
 */
#include <gmock/gmock.h>

#include "menu/mods/plan/mod_menu_plan.h"
#include "menu/mods/plan/wheel_thumbnail.h"
#include "menu/mods/wheel_flow.h"
#include "menu/mods/wheel_layout.h"
#include "sample/cars/car_wheels.h"
#include "tests/menu/mods/menu_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "video/png.h"

namespace trov::game {
namespace {

using test::element_named;
using test::flow_item;
using test::flow_page;
using test::item_names;
using testing::ElementsAre;
using testing::HasSubstr;

/// A wheel shop of one disc brand with two wheels, and the garage's wheel list.
class WheelPatch : public testing::Test {
protected:
    // Page 0 lists the brands and page 1 the wheels of the one disc brand; tests index them
    // directly. Wheel items end in _link, while the pictures in the layout's hidden layers use the
    // bare wheel name.
    WheelPatch() {
        shop.pages.push_back(flow_page("at/ws/ws", {flow_item("trovale", "at/ws/ws_trovale")}));
        shop.pages.back().items[0].slide_layer = "m_trovale";
        shop.pages.back().items[0].focus_layer = "s_trovale";
        shop.pages.push_back(flow_page("at/ws/ws_trovale",
                                       {flow_item("classic5_link"), flow_item("turbine10_link")},
                                       "at/ws/ws"));
    }

    // Writes the wheel's ini file and appends one line to the list, with fields parted by tabs: a
    // label, the path of the ini, the folder and an empty last field.
    void add_wheel(const std::string& name, const std::string& ini) {
        list += "fixture\t" + folder.write("wheels/" + name + ".ini", ini) + "\t" + folder.path() +
                "\t\n";
    }

    ReadFn reader() const {
        // The list is turned into bytes here, so a wheel added later is not seen by a reader made
        // earlier.
        return test::files_reader({{"mods/.wheels", to_bytes(as_bytes(list))},
                                   {"menu/wheel/disc_five", sample::rim_model(5)}});
    }

    // Page 0 holds the brand tiles, page 1 the disc brand's wheels and page 2 the garage list, and
    // the tests rely on this order.
    menu::MenuScene layout() const {
        using test::layer;
        using test::layout_page;
        using test::picture_element;
        return test::scene_of({
            layout_page("at/ws/ws", {picture_element("trovale", 98, 30)},
                        {layer("m_trovale", {picture_element("logo")}),
                         layer("s_trovale", {test::text_element("caption", "Trovale")})}),
            layout_page(
                "at/ws/ws_trovale",
                {picture_element("classic5_link"), picture_element("turbine10_link")},
                {layer("hidden", {picture_element("classic5"), picture_element("turbine10")}),
                 layer("title", {test::text_element("maker_name", "Trovale")})}),
            layout_page("hm/hm_wheel", {},
                        {layer("hidden", {picture_element("default_wheel", 52, 52),
                                          picture_element("classic5", 52, 52)})}),
        });
    }

    test::TempDir folder;
    std::string list;
    menu::MblFile shop;
};

TEST_F(WheelPatch, PlacesWheelsOnDiscAndNewBrandPages) {
    // "Trovale Racing" must land on the disc brand's page trovale, although the two names are not
    // equal.
    add_wheel("disc_five", "[wheel]\nbrand = Trovale Racing\nmodel = disc:classic5\n");
    add_wheel("mesh", "[wheel]\nbrand = Nova Rims\nmodel = disc:turbine10\n");
    // Differs from the brand above in case, hyphen and a trailing space; both come down to
    // novarims and must share one page.
    add_wheel("mesh2", "[wheel]\nbrand = nova-RIMS \nmodel = disc:turbine10\n");
    add_wheel("unsold", "[wheel]\nfor_sale = no\nmodel = disc:classic5\n");
    add_wheel("broken", "[wheel]\nbrand = Nova\n");
    const test::LogCapture log;
    patch_wheel_flow(reader(), shop);

    EXPECT_THAT(log.warnings(), HasSubstr("broken.ini: no model"));
    EXPECT_THAT(log.text(), HasSubstr("mod wheels: 1 at at/ws/ws_trovale"));
    EXPECT_THAT(log.text(), HasSubstr("mod wheels: 2 at at/ws/ws_mod_novarims"));
    // Five wheels were added. The broken one is dropped for lack of a model, while the unsold one
    // stays in the plan without a place in the shop.
    EXPECT_EQ(mod_menu::wheel_plan().wheels.size(), 4u);
    const menu::MblPage& brands = shop.pages[0];
    EXPECT_THAT(item_names(brands.items), ElementsAre("trovale", "mod_novarims"));
    EXPECT_EQ(brands.items[1].link, "at/ws/ws_mod_novarims");
    EXPECT_EQ(brands.items[1].slide_layer, "m_mod_novarims");
    EXPECT_EQ(brands.items[1].focus_layer, "s_mod_novarims");
    EXPECT_THAT(item_names(shop.pages[1].items),
                ElementsAre("classic5_link", "turbine10_link", "disc_five_link"));
    // The two pages of the fixture plus a single one for both Nova Rims wheels.
    ASSERT_EQ(shop.pages.size(), 3u);
    EXPECT_EQ(shop.pages[2].back, "at/ws/ws");
    EXPECT_THAT(item_names(shop.pages[2].items), ElementsAre("mesh_link", "mesh2_link"));
}

TEST_F(WheelPatch, LaysOutNewBrandTilesThumbnailsAndTheWheelList) {
    // Two texels wide, so the logo can be told apart by its width when the slide layer is checked.
    folder.write("nova.png", video::encode_png(2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00)));
    add_wheel("disc_five", "[wheel]\nbrand = Trovale\nmodel = disc:classic5\n");
    add_wheel("mesh",
              "[wheel]\nbrand = Nova Rims\nmodel = disc:turbine10\npicture = nova.png\n"
              "[brand]\nlogo = nova.png\n");
    add_wheel("unsold", "[wheel]\nfor_sale = no\nmodel = disc:classic5\n");
    // Shares its name with a wheel that the garage list already holds, and must not be listed
    // there a second time.
    add_wheel("classic5", "[wheel]\nfor_sale = no\nmodel = disc:classic5\n");
    patch_wheel_flow(reader(), shop);
    menu::MenuScene scene = layout();
    patch_wheel_layout(reader(), scene, shop);

    menu::Page& disc_brand = scene.pmb.pages[1];
    EXPECT_THAT(element_named(disc_brand.items, "disc_five_link")->alts[0].name,
                "disc_five_link_a");
    const menu::Element* thumbnail = element_named(disc_brand.layers[0].elements, "disc_five");
    // Stops here on a missing thumbnail, since the next check goes through its picture index.
    ASSERT_TRUE(thumbnail && thumbnail->image);
    EXPECT_EQ(scene.images.at(thumbnail->image->index).width, kWheelThumbnailSide);

    EXPECT_EQ(scene.pmb.pages.size(), 4u) << "one page for the new brand";
    const menu::Page* new_brand = test::page_named(scene.pmb, "at/ws/ws_mod_novarims");
    ASSERT_NE(new_brand, nullptr);
    ASSERT_EQ(new_brand->items.size(), 1u);
    EXPECT_EQ(new_brand->items[0].name, "mesh_link");
    ASSERT_EQ(new_brand->layers.size(), 2u);
    // The disc brand's hidden layer holds two thumbnails; the new page must keep none of them and
    // hold just its own wheel.
    EXPECT_THAT(new_brand->layers[0].elements, testing::SizeIs(1));
    EXPECT_EQ(new_brand->layers[1].elements[0].text->text, "Nova Rims");

    menu::Page& tiles = scene.pmb.pages[0];
    const menu::Element* tile = element_named(tiles.items, "mod_novarims");
    ASSERT_TRUE(tile && tile->text);
    EXPECT_EQ(tile->text->text, "Nova Rims");
    EXPECT_EQ(tile->text->font, "sw_16#1*100,100");
    // The value is made up of the disc tile's height of 30 and a gap of 8, counted downwards.
    EXPECT_EQ(tile->y, -38.0f) << "below the disc's only tile, 30 high";
    // The tile is modelled on a picture tile but shows the brand as text, so no picture may
    // remain.
    EXPECT_FALSE(tile->image);
    EXPECT_EQ(tile->alts[0].text->color, (menu::Rgba{126, 126, 126, 128}));
    // The slide and focus layers of the disc brand, plus the same pair for the new one.
    EXPECT_EQ(tiles.layers.size(), 4u) << "the brand's two layers";
    const menu::Layer* slide = menu::find_layer(tiles.layers, "m_mod_novarims");
    const menu::Layer* focus = menu::find_layer(tiles.layers, "s_mod_novarims");
    ASSERT_TRUE(slide && focus);
    EXPECT_EQ(scene.images.at(slide->elements[0].image->index).width, 2u);
    EXPECT_EQ(focus->elements[0].text->text, "Nova Rims");

    const menu::Layer& wheel_list = scene.pmb.pages[2].layers[0];
    std::vector<std::string> names;
    for (const menu::Element& element : wheel_list.elements) {
        names.push_back(element.name);
    }
    // The disc's own entries come first, then the mod wheels in list order. A wheel that is not
    // for sale is still listed, because the garage does not depend on the shop.
    EXPECT_THAT(names, ElementsAre("default_wheel", "classic5", "disc_five", "mesh", "unsold"));
    EXPECT_FALSE(element_named(wheel_list.elements, "unsold")->image)
        << "the reader holds no model under that label";
}

TEST_F(WheelPatch, AFlowWithoutTheShopKeepsOnlyTheWheelList) {
    add_wheel("unsold", "[wheel]\nfor_sale = no\nmodel = disc:classic5\n");
    menu::MblFile other;
    // Has no at/ws/ws page, so there is no shop to add brands to: the flow keeps its single page
    // and the plan gets no brands.
    other.pages.push_back(flow_page("hm/hm", {}));
    patch_wheel_flow(reader(), other);
    EXPECT_EQ(other.pages.size(), 1u);
    EXPECT_TRUE(mod_menu::wheel_plan().brands.empty());
    menu::MenuScene scene = layout();
    patch_wheel_layout(reader(), scene, other);
    // The wheel reaches the garage list through the plan, even though the flow step had no shop to
    // patch.
    EXPECT_TRUE(element_named(scene.pmb.pages[2].layers[0].elements, "unsold"));
}

TEST(BrandLabelFont, ShrinksLongNamesToFit) {
    struct Case {
        const char* brand;
        float width;
        const char* font;
    };
    // Width matters as well as length: ten letters keep full size on a tile 98 wide, while twelve
    // letters on one 52 wide drop to 40 percent. Twelve and thirteen letters give the same size,
    // so the scale does not change with every letter.
    for (const Case& c :
         {Case{"Abcd", 52, "sw_16#1*100,100"}, Case{"Abcdefghijkl", 52, "sw_16#1*40,100"},
          Case{"Abcdefghijklm", 52, "sw_16#1*40,100"}, Case{"Abcdefghij", 98, "sw_16#1*100,100"},
          Case{"Abcdefghijklmnopqrst", 98, "sw_16#1*50,100"}}) {
        EXPECT_EQ(brand_label_font(c.brand, c.width), c.font) << c.brand;
    }
}

TEST(WheelThumbnail, AveragesBoxesOfTheSource) {
    // 104 by 52 texels: each output texel covers two source columns, one black and one white.
    std::vector<std::uint32_t> texels;
    for (int i = 0; i < 104 * 52; ++i) {
        // The row length of 104 is even, so odd and even indexes stay in the same columns on every
        // row and form vertical stripes.
        texels.push_back(i % 2 ? 0xFFFFFFFF : 0xFF000000);
    }
    const menu::MenuImage image = shrink_to_thumbnail(104, 52, texels);
    ASSERT_EQ(image.pixels.size(), 52u * 52u);
    // Black and white average to (0 + 255) / 2 = 127, or 0x7F, with the half cut off; alpha is
    // 0xFF in both and stays so.
    EXPECT_EQ(image.pixels[0], 0xFF7F7F7Fu);
    // A source smaller than the thumbnail repeats its texels.
    const menu::MenuImage small = shrink_to_thumbnail(2, 1, {0xFF0000FF, 0xFFFF0000});
    EXPECT_EQ(small.pixels[0], 0xFF0000FFu);
    // Column 51 of 52 maps to source column 51 * 2 / 52 = 1, the second texel, while column 0 maps
    // to the first.
    EXPECT_EQ(small.pixels[51], 0xFFFF0000u);
}

}  // namespace
}  // namespace trov::game
