/*
 * Checks what extra_draws adds to, changes in or takes from the controller's draw list on career
 * pages, and where marker_box puts a slider's marker. Both fixtures open a page, let it come to
 * rest, copy the draw list, pass it through extra_draws and hand it to the test, which searches it
 * by element name, text or fill. ExtraDraws uses pages built here with round numbers, so places
 * can be reckoned by hand; SamplePageDraws opens the sample disc's league and series pages. The
 * session has to be filled before the frame is drawn, as the cars, wheels and race places come
 * from it.
 */
#include <gmock/gmock.h>

#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/draws/extra_draws.h"
#include "menu/career/draws/slider_marks.h"
#include "menu/career/zv_mode_session.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/menu_set.h"
#include "sample/disc/content.h"
#include "sample/menu/title_menus.h"
#include "tests/menu/career/sample_career.h"
#include "tests/menu/played_menu.h"

namespace trov::game::zv_menu {
namespace {

using menu::ElementDraw;

constexpr menu::Box kList = {100, 200, 300, 100};

/// The draws of elements of this name, in the list's order.
std::vector<const ElementDraw*> named(const std::vector<ElementDraw>& draws,
                                      std::string_view name) {
    // The pointers lead into draws, so they hold only while that vector lives and is not changed.
    // A draw can be without an element, hence the check before its name is read.
    std::vector<const ElementDraw*> found;
    for (const ElementDraw& draw : draws) {
        if (draw.element && draw.element->name == name) {
            found.push_back(&draw);
        }
    }
    return found;
}

menu::Element tagged_blank(const char* name, const menu::Box& box, float z = 0) {
    menu::Element element = sample::blank(name, box, z);
    element.class_name = name;
    return element;
}

// Puts elements on a layer named hidden. They serve as patterns: the tests expect extra_draws to
// show them at places worked out from a list, an item or the cursor, not where they stand here.
// The vector is the function's own copy, so its elements can be moved out.
void hide(sample::PageWriter& page, std::vector<menu::Element> elements) {
    for (menu::Element& element : elements) {
        sample::layer_of(page.page, "hidden").elements.push_back(std::move(element));
    }
}

// The list is 100 high and its rows are 30 with gaps of 4, so three rows take 98 and a longer
// garage has to scroll. The bar beside the list has the same height.
void add_garage(sample::MenuSetWriter& set) {
    sample::PageWriter page = set.bare_page("hm/hm_gr", {100, 300, 300, 100});
    page.finish("row", "", "go");
    sample::layer_of(page.page).widgets.push_back(sample::blank("menu_garage", kList));
    sample::layer_of(page.page).widgets.push_back(sample::blank("scroll_bar", {420, 200, 10, 100}));
    hide(page,
         {sample::blank("mark", {0, 0, 16, 10}), sample::blank("info", {300, 0, 80, 20}),
          sample::blank("maker", {100, 320, 60, 20}), sample::blank("pinch", {0, 0, 10, 10})});
}

void add_wheel_shop(sample::MenuSetWriter& set) {
    sample::PageWriter page = set.bare_page("at/ws/ws_test", {100, 300, 300, 100});
    page.finish("wa_link", "", "go").finish("wb_link", "", "go");
    // The items are replaced by index, so wa_link has to be finished first. As the first item it
    // also has the focus when the page opens.
    page.page.items[0] = sample::blank("wa_link", {100, 200, 40, 40});
    page.page.items[1] = sample::blank("wb_link", {150, 200, 40, 40});
    sample::layer_of(page.page).widgets.push_back(sample::blank("menu_wheel_shop", kList, 2));
    hide(page, {sample::blank("wa", {0, 0, 40, 40}), sample::blank("wb", {0, 0, 40, 40}),
                sample::blank("sold_out", {0, 0, 40, 40})});
}

float centre_y(const menu::Box& box) {
    return box.y + box.h / 2;
}

/// The fills drawn exactly over `box` in `colour`.
std::vector<const ElementDraw*> fills_over(const std::vector<ElementDraw>& draws,
                                           const menu::Box& box, const menu::ColorF& colour) {
    std::vector<const ElementDraw*> found;
    for (const ElementDraw& draw : draws) {
        const menu::ColorF& fill = draw.effect_color;
        // The box must match exactly. The colour is compared without its alpha, which the caller
        // checks on the draw itself.
        if (draw.effect == menu::MenuEffect::fill && draw.box == box && fill.r == colour.r &&
            fill.g == colour.g && fill.b == colour.b) {
            found.push_back(&draw);
        }
    }
    return found;
}

sample::MenuSetWriter draw_menu() {
    sample::MenuSetWriter set("test");
    menu::flow::list_page(set, 1);
    add_garage(set);
    add_wheel_shop(set);
    sample::PageWriter map = set.bare_page("map", {0, 0, 640, 448});
    map.finish("home", "", "go");
    hide(map, {sample::blank("pointer", {0, 0, 20, 30})});
    sample::PageWriter licence = set.bare_page("license_get", {220, 40, 200, 40});
    licence.finish("ok", "", "go");
    sample::PageWriter dealer = set.bare_page("cd/test_car", {100, 300, 300, 100});
    dealer.finish("buy", "", "go");
    // The paint test repeats this box as its column, so the two have to be changed together.
    sample::layer_of(dealer.page)
        .widgets.push_back(tagged_blank("car_color_box", {500, 100, 20, 16}, 3));
    return set;
}

class ExtraDraws : public testing::Test {
protected:
    ExtraDraws() : menu(draw_menu()) {}

    ZvModeSession& start() { return career.start(); }

    // Adds to the cars already owned, so two calls with 5 give a garage of 10. The cars share one
    // code and so one name; the first is the one ridden.
    void buy_cars(ZvModeSession& session, int count) {
        const std::string& code = session.mode.data->catalog.dealer_cars.front().label;
        session.mode.state.credits = 100'000'000;
        for (int i = 0; i < count; ++i) {
            ASSERT_GE(session.mode.garage.buy_car(code, 0), 0);
        }
        session.mode.garage.ride(0);
    }

    std::vector<ElementDraw> frame(const char* page) {
        menu.controller.open(page);
        menu.settle();
        // extra_draws edits the list it is given in place, so it gets a copy and the controller's
        // own draws stay as they were.
        std::vector<ElementDraw> draws = menu.controller.draw_list();
        extra_draws(menu.controller, draws);
        return draws;
    }

    test::SampleCareer career;
    menu::flow::PlayedMenu menu;
};

TEST_F(ExtraDraws, WithoutACareerTheFrameIsLeftAlone) {
    menu.controller.open("hm/hm_gr");
    menu.settle();
    const std::vector<ElementDraw> before = menu.controller.draw_list();
    std::vector<ElementDraw> draws = before;
    extra_draws(menu.controller, draws);
    EXPECT_EQ(draws.size(), before.size());
}

TEST_F(ExtraDraws, TheGarageListsItsVisibleCarsWithTheRiddenMarkBesideTheFirstRow) {
    ZvModeSession& session = start();
    buy_cars(session, 5);
    const std::vector<ElementDraw> draws = frame("hm/hm_gr");
    const std::string name = car_name(session.mode, session.mode.state.garage.front().code);
    std::vector<const ElementDraw*> rows;
    for (const ElementDraw& draw : draws) {
        if (draw.text_override && *draw.text_override == name && draw.element->name == "row") {
            rows.push_back(&draw);
            EXPECT_TRUE(draw.clip);
            EXPECT_EQ(draw.clip_box, kList);
        }
    }
    // The rows start 0, 34, 68 and 102 below the list's upper edge, and 102 is past its height of
    // 100.
    ASSERT_EQ(rows.size(), 3u) << "rows of 30, 4 apart, in a list of 100: the fourth starts below";
    // y grows upwards, so the first row is the one with the greatest y.
    const auto top =
        std::ranges::max_element(rows, {}, [](const ElementDraw* row) { return row->box.y; });
    const auto marks = named(draws, "mark");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(centre_y(marks[0]->box), centre_y((*top)->box)) << "the ridden car is the first";
    EXPECT_GT(marks[0]->box.x, kList.x) << "beside the row, not at its hidden place";
    EXPECT_EQ(named(draws, "maker").size(), 1u);
}

TEST_F(ExtraDraws, TheGaragesThumbStartsAtTheTopOfItsBarAndShrinksAsTheListGrows) {
    ZvModeSession& session = start();
    const menu::Box bar = {420, 200, 10, 100};
    const auto thumb = [this](int cars) {
        // The draws end with the lambda, so the box is returned by value. An empty box stands in
        // when no thumb was found, which lets the test go on to report instead of reading a
        // missing element.
        const std::vector<ElementDraw> draws = frame("hm/hm_gr");
        const auto found = named(draws, "pinch");
        EXPECT_EQ(found.size(), 1u) << cars << " cars";
        return found.empty() ? menu::Box{} : found[0]->box;
    };
    buy_cars(session, 5);
    const menu::Box five = thumb(5);
    // These five come on top of the first five; the number given to thumb is used just for its
    // failure message.
    buy_cars(session, 5);
    const menu::Box ten = thumb(10);
    for (const menu::Box& box : {five, ten}) {
        EXPECT_EQ(box.x, bar.x);
        EXPECT_FLOAT_EQ(box.y + box.h, bar.y + bar.h) << "unscrolled, at the top of the bar";
        EXPECT_GT(box.h, 0);
        EXPECT_LT(box.h, bar.h);
    }
    EXPECT_LT(ten.h, five.h) << "ten cars show a smaller share of the list";
}

TEST_F(ExtraDraws, AGarageThatFitsHasNoScrollBar) {
    ZvModeSession& session = start();
    // Two rows take 30 + 4 + 30 = 64 of the 100, so nothing needs scrolling. The page's own
    // scroll_bar has to leave the list too, not just the thumb.
    buy_cars(session, 2);
    const std::vector<ElementDraw> draws = frame("hm/hm_gr");
    EXPECT_TRUE(named(draws, "pinch").empty());
    EXPECT_TRUE(named(draws, "scroll_bar").empty());
}

TEST_F(ExtraDraws, TheMapPointsWithItsTipAtTheCursorOrTheCentre) {
    start();
    // The tip is the upper left corner, x and y + h. To point at the centre (320, 224), the 20 by
    // 30 pointer lies at (320, 194).
    const auto tip = [this] {
        const std::vector<ElementDraw> draws = frame("map");
        const auto pointer = named(draws, "pointer");
        EXPECT_EQ(pointer.size(), 1u);
        const menu::Box box = pointer.empty() ? menu::Box{} : pointer[0]->box;
        EXPECT_EQ(box.w, 20) << "drawn at its own size";
        return std::pair{box.x, box.y + box.h};
    };
    EXPECT_EQ(tip(), (std::pair{320.0f, 224.0f})) << "the centre of the 640 by 448 page";
    // cursor_on makes the cursor's place count instead of the centre; for a tip at (100, 150) the
    // box starts at y 120.
    menu_state().cursor_on = true;
    menu_state().cursor_x = 100;
    menu_state().cursor_y = 150;
    EXPECT_EQ(tip(), (std::pair{100.0f, 150.0f}));
}

TEST_F(ExtraDraws, TheLicenceModelIsDrawnWholeInDepthOrder) {
    start();
    menu.controller.open("license_get");
    menu.settle();
    const menu::Element model = tagged_blank("render_model", {0, 0, 10, 10});
    const menu::Element plain = sample::blank("plain", {0, 0, 10, 10});
    const auto draw = [](const menu::Element& element, float depth, float alpha) {
        ElementDraw made;
        made.element = &element;
        made.depth = depth;
        made.alpha = alpha;
        return made;
    };
    // The model comes first, with depth 5, and must end up third: after depths 1 and 5 and before
    // 7. At equal depth it follows the plain draw, and its alpha goes from 0.2 to 1.
    std::vector<ElementDraw> draws = {draw(model, 5, 0.2f), draw(plain, 1, 1), draw(plain, 5, 1),
                                      draw(plain, 7, 1)};
    extra_draws(menu.controller, draws);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[2].element, &model);
    EXPECT_EQ(draws[2].alpha, 1);
    EXPECT_EQ(draws[3].depth, 7);
}

TEST_F(ExtraDraws, AFocusedWheelTileLiesOverItsPictureAndUnderSoldOut) {
    ZvModeSession& session = start();
    // Owning wa is what marks it as sold out; wb is neither owned nor focused and serves as the
    // counter-example.
    session.mode.state.wheels = {"wa"};
    const std::vector<ElementDraw> draws = frame("at/ws/ws_test");
    const auto picture = named(draws, "wa");
    const auto sold = named(draws, "sold_out");
    ASSERT_EQ(picture.size(), 1u);
    ASSERT_EQ(sold.size(), 1u) << "only the owned wheel is sold out";
    // The tile is found by having exactly the picture's box. Its depth must lie between the two
    // others: any lower and the picture would cover it, any higher and it would lie over the sold
    // out sign.
    const auto focus = fills_over(draws, picture[0]->box, menu::kWhite);
    ASSERT_EQ(focus.size(), 1u) << "one white tile over the focused wheel";
    EXPECT_GT(focus[0]->alpha, 0);
    EXPECT_LT(focus[0]->alpha, 1) << "the picture shows through";
    EXPECT_LT(picture[0]->depth, focus[0]->depth);
    EXPECT_LT(focus[0]->depth, sold[0]->depth);
    const auto other = named(draws, "wb");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_TRUE(fills_over(draws, other[0]->box, menu::kWhite).empty()) << "wb is not focused";
}

TEST_F(ExtraDraws, TheDealersPaintsStandInTheColourColumnFirstOnTop) {
    ZvModeSession& session = start();
    session.dealer_car = session.mode.data->catalog.dealer_cars.front().label;
    const ZvData& data = *session.mode.data;
    const int paints = data.color_count(session.dealer_car);
    ASSERT_GT(paints, 1);
    const menu::Box column = {500, 100, 20, 16};
    const std::vector<ElementDraw> draws = frame("cd/test_car");
    std::vector<const ElementDraw*> swatches;
    for (const ElementDraw& draw : draws) {
        // A swatch is known by the column's x and width; its y and height are left open, as the
        // stack decides them.
        if (draw.effect == menu::MenuEffect::fill && draw.box.x == column.x &&
            draw.box.w == column.w) {
            swatches.push_back(&draw);
        }
    }
    ASSERT_EQ(swatches.size(), static_cast<std::size_t>(paints));
    for (int k = 0; k < paints; ++k) {
        const ElementDraw& swatch = *swatches[static_cast<std::size_t>(k)];
        // The disc keeps a paint's red in the low byte.
        const std::uint32_t rgb =
            data.color_rgb(static_cast<std::uint32_t>(data.color_id(session.dealer_car, k)));
        // Red is taken from bits 0 to 7 and blue from bits 16 to 23, each divided by 255: 0x0000FF
        // would give red 1 and blue 0.
        EXPECT_FLOAT_EQ(swatch.effect_color.r, static_cast<float>(rgb & 0xFF) / 255) << k;
        EXPECT_FLOAT_EQ(swatch.effect_color.b, static_cast<float>(rgb >> 16 & 0xFF) / 255) << k;
        EXPECT_EQ(swatch.alpha, 1) << k;
        EXPECT_GT(swatch.box.y, column.y) << k << " stands above the column's foot";
        if (k > 0) {
            const ElementDraw& above = *swatches[static_cast<std::size_t>(k - 1)];
            // The lower edge of the swatch before must not be below the upper edge of this one, so
            // they neither overlap nor swap places.
            EXPECT_GE(above.box.y, swatch.box.y + swatch.box.h) << k << " lies under " << k - 1;
        }
    }
}

TEST(SliderMarks, MarkersSitAtTheirPositionWithinTheBar) {
    const menu::Element bar = sample::blank("slider_x", {100, 50, 200, 20});
    const menu::Element marker = sample::blank("pinch", {0, 0, 10, 10});
    struct Case {
        std::int32_t min, end, value;
        float x;
    };
    // A marker 10 wide in a bar of 200 can travel 190, from 100 to 290. end is one past the last
    // value: with 1 and 5 the values are 1 to 4, so 3 lies 2/3 of the way along, at about 226.67.
    // Values outside are held at the ends, 5 at 290 and -3 at 100. With 3 and 4 there is a single
    // value and no step to divide by, and the marker stays at the left end.
    for (const Case& c :
         {Case{0, 2, 0, 100}, Case{0, 2, 1, 290}, Case{0, 2, 5, 290}, Case{0, 2, -3, 100},
          Case{3, 4, 3, 100}, Case{1, 5, 3, 100 + 190.0f * 2 / 3}}) {
        const menu::Box box = marker_box(bar, marker, c.min, c.end, c.value);
        EXPECT_FLOAT_EQ(box.x, c.x) << c.min << ".." << c.end << " at " << c.value;
        // Centred in the bar's height: 50 + (20 - 10) / 2 = 55.
        EXPECT_FLOAT_EQ(box.y, 55);
    }
}

sample::DiscContent title_menus() {
    sample::DiscContent disc;
    sample::add_title_menus(disc);
    return disc;
}

/// The sample disc's league and series pages: a frame for each race of the focused series, and on
/// a series page each race's place and course in its own row.
class SamplePageDraws : public testing::Test {
protected:
    /// The draws of a frame of `page` opened on its first item, with the career's added.
    std::vector<ElementDraw> frame(const char* page) {
        controller.open(page);
        // Ticks at least once before busy is asked, then goes on until the page has come to rest.
        do {
            controller.tick(0);
        } while (controller.busy());
        std::vector<ElementDraw> draws = controller.draw_list();
        extra_draws(controller, draws);
        return draws;
    }

    test::SampleCareer career;
    // Members are built in the order they are declared: the set reads from the disc and the
    // controller works on the set, so both must come after what they use.
    sample::DiscContent disc = title_menus();
    menu::flow::MenuSet set{disc.reader(), "zv_mode", "US"};
    menu::flow::MenuController controller{set};
};

TEST_F(SamplePageDraws, ALeagueShowsAFrameForEachRaceOfTheFocusedSeriesWithItsPlace) {
    ZvModeSession& session = career.start();
    // Places are stored from 0, so 2 is third place and shows as mark_3.
    session.mode.state.race_best["G_e_sun_0001"] = 2;
    const std::vector<ElementDraw> draws = frame("r/beginner/beginner");
    EXPECT_EQ(named(draws, "frame").size(), 3u);
    ASSERT_EQ(named(draws, "mark_3").size(), 1u);
    const std::vector<const ElementDraw*> frames = named(draws, "frame");
    // The place stands in the first race's frame.
    const ElementDraw& mark = *named(draws, "mark_3").front();
    const ElementDraw& first = *frames.front();
    EXPECT_NEAR(mark.box.x + mark.box.w / 2, first.box.x + first.box.w / 2, 0.5f);
}

TEST_F(SamplePageDraws, EveryRaceOfASeriesShowsItsPlaceInItsOwnRow) {
    ZvModeSession& session = career.start();
    // 0 and 4 are first and fifth place, shown as mark_1 and mark_5. No place is stored for
    // G_e_sun_0002, so marks put down row after row, without regard to their race, would land in
    // the wrong one.
    session.mode.state.race_best["G_e_sun_0001"] = 0;
    session.mode.state.race_best["G_e_sun_0003"] = 4;
    const std::vector<ElementDraw> draws = frame("r/beginner/sun");
    const menu::MblPage& page = *controller.page().mbl;
    // Finds the race by its item name, because item_box wants an index. An unknown name gives no
    // box, and the assertion on row stops the test before it is used.
    const auto row_of = [&](const std::string& item) {
        for (std::size_t i = 0; i < page.items.size(); ++i) {
            if (page.items[i].name == item) {
                return controller.item_box(static_cast<int>(i));
            }
        }
        return std::optional<menu::flow::ItemBox>();
    };
    const std::pair<const char*, const char*> marks[] = {{"mark_1", "G_e_sun_0001"},
                                                         {"mark_5", "G_e_sun_0003"}};
    for (const auto& [mark, race] : marks) {
        const std::vector<const ElementDraw*> found = named(draws, mark);
        const std::optional<menu::flow::ItemBox> row = row_of(race);
        ASSERT_EQ(found.size(), 1u) << race;
        ASSERT_TRUE(row) << race;
        const menu::Box& box = found.front()->box;
        EXPECT_GE(box.y, row->box.y) << race;
        EXPECT_LE(box.y + box.h, row->box.y + row->box.h + 0.5f) << race;
    }
}

}  // namespace
}  // namespace trov::game::zv_menu
