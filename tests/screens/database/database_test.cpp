/*
 * Covers the car database from its text conversion and list logic up to the whole screen. The
 * lower tests drive CarList and CarExports directly over the sample's career data or a loaded
 * database. The screen tests push the real screen, press buttons and look at screenshots or at the
 * mod folders written under the app's data folder. Exports change both the disk and the mods the
 * app has scanned, so each fixture starts an app of its own.
 */
#include <gmock/gmock.h>

#include "app/ui/ui.h"
#include "core/bytes/byte_writer.h"
#include "core/files/host_files.h"
#include "data/database/car_database.h"
#include "disc/mods/mod_info.h"
#include "disc/vfs.h"
#include "game/career/zv_mode.h"
#include "menu/flow/menu_set.h"
#include "mods/export/stock_wheels.h"
#include "screens/database/car_exports.h"
#include "screens/database/car_list.h"
#include "screens/database/database_screen.h"
#include "screens/database/database_text.h"
#include "tests/app/app_fixture.h"
#include "tests/game/sample_career_data.h"
#include "tests/support/menu_presses.h"
#include "tests/support/project_paths.h"
#include "text/codec.h"

namespace trov::test {
namespace {

using testing::ElementsAre;

/// A font-code table that gives the characters consecutive codes from row 0x23.
Bytes jis_table_of(std::u32string_view characters) {
    // The header is 4 bytes of text, two 16-bit and two 32-bit values: 4 + 2 + 2 + 4 + 4 = 16,
    // where the ranges begin. The one range takes 4 bytes, so the characters begin at 20. Changing
    // the fields written here means changing these offsets too.
    constexpr std::uint32_t kRangesAt = 16;
    ByteWriter out;
    out.text("UTBL");
    out.u16(1);
    out.u16(static_cast<std::uint16_t>(characters.size()));
    out.u32(kRangesAt);
    out.u32(kRangesAt + 4);
    // The first character gets cell 0x21 of row 0x23, the second cell 0x22, and so on in the order
    // given.
    out.u8(0x21);  // cell, then row
    out.u8(0x23);
    out.u16(0);
    for (const char32_t character : characters) {
        // Characters are stored in 16 bits, so the table can hold none above U+FFFF.
        out.u16(static_cast<std::uint16_t>(character));
    }
    return out.take();
}

TEST(DatabaseAscii, FullWidthFormsAndDashesBecomeAsciiAndOthersAQuestionMark) {
    // Besides the characters themselves, the cases fix the handling of spaces: those at the end
    // are dropped and those at the start are kept.
    const std::pair<std::u32string, std::string> cases[] = {
        {U"\uFF21\uFF52\uFF44\uFF45\uFF4E", "Arden"},
        {U"GT\u2010R\u3000\u30FBX", "GT-R -X"},
        {U"\u65E5 Wren", "? Wren"},
        {U"Caf\u00e9  ", "Caf?"},
        {U"  lead", "  lead"},
    };
    // The same table encodes the text and reads it back, so it lists the full-width and Japanese
    // characters the cases use.
    const text::JisTable jis = text::JisTable::parse(
        jis_table_of(U"\uFF21\uFF52\uFF44\uFF45\uFF4E\u2010\u3000\u30FB\u65E5"));
    for (const auto& [text, ascii] : cases) {
        EXPECT_EQ(database_ascii(text::encode_game_text(text, &jis), &jis), ascii);
    }
    // A text exactly as wide as the limit fits, and the cut leaves no space at the end.
    EXPECT_EQ(cut_to_width("Arden Coupe", Ui::text_width("Arden")), "Arden");
    EXPECT_EQ(cut_to_width("Arden", 1000), "Arden");
}

/// The sample's career data with one car hidden from the list.
class CarListTest : public testing::Test {
protected:
    // The last car's label is given the prefix while the data can still be changed, and before the
    // list is filled. `hidden` keeps the label without the prefix.
    CarListTest() {
        const std::shared_ptr<game::ZvData> loaded = sample_career_data();
        hidden = loaded->cars.back().label;
        loaded->cars.back().label = "sample_" + hidden;
        data = loaded;
        mode = std::make_unique<game::ZvMode>(data);
        list.fill(*data, *mode, nullptr, kVisible);
    }

    std::vector<std::string> labels() const {
        std::vector<std::string> shown;
        // The list's rows are indices into data->cars, not copies of the cars.
        for (const std::size_t car : list.rows()) {
            shown.push_back(data->cars[car].label);
        }
        return shown;
    }

    // The height of the view in rows. It is small so that the list has to scroll.
    static constexpr int kVisible = 4;
    std::shared_ptr<const game::ZvData> data;
    std::unique_ptr<game::ZvMode> mode;
    std::string hidden;
    CarList list;
};

TEST_F(CarListTest, SampleLabelsGetNoRowAndEachOrderKeepsTheSelectedCar) {
    // One car fewer than the data holds: the one with the sample prefix.
    ASSERT_EQ(list.count(), static_cast<int>(data->cars.size()) - 1);
    EXPECT_EQ(std::ranges::count(labels(), "sample_" + hidden), 0);
    EXPECT_FALSE(list.name(data->cars.size() - 1).empty());  // named all the same

    // The last row is chosen because reordering is likely to move it, which puts both the
    // selection and the scrolling to the test.
    list.choose(list.count() - 1, true, kVisible);
    const std::size_t chosen = list.car();
    for (int i = 0; i < CarList::kSorts; ++i) {
        list.next_order(kVisible);
        EXPECT_EQ(list.car(), chosen) << CarList::sort_name(list.order());
        // The selected row must stay inside the view, from top up to but not including top + 4.
        EXPECT_GE(list.selected(), list.top());
        EXPECT_LT(list.selected(), list.top() + kVisible);
    }
    // One step for each order brings the cycle back to the order it started from.
    EXPECT_EQ(list.order(), CarList::Sort::maker);
}

TEST_F(CarListTest, OrdersCompareTheirKeyThenTheName) {
    const auto ordered_by = [&](CarList::Sort order) {
        // Steps through the cycle until the wanted order comes up, so it relies on next_order
        // reaching each order in turn. The list is left in that order, and the checks below read
        // its rows directly.
        while (list.order() != order) {
            list.next_order(kVisible);
        }
        std::vector<std::string> names;
        for (const std::size_t car : list.rows()) {
            names.push_back(list.name(car));
        }
        return names;
    };
    std::vector<std::string> by_name = ordered_by(CarList::Sort::name);
    EXPECT_TRUE(std::ranges::is_sorted(by_name));
    const std::vector<std::string> by_power = ordered_by(CarList::Sort::power);
    for (std::size_t i = 1; i < list.rows().size(); ++i) {
        const auto power = [&](std::size_t row) {
            const data::Car& car = data->cars[list.rows()[row]];
            return data->summarize(car).power_ps;
        };
        // Neighbouring rows are compared, strongest first, and equal powers are allowed. Starting
        // at 1 keeps i - 1 in range.
        EXPECT_GE(power(i - 1), power(i)) << by_power[i];
    }
    const std::vector<std::string> by_year = ordered_by(CarList::Sort::year);
    for (std::size_t i = 1; i < list.rows().size(); ++i) {
        // Years run the other way from power, oldest first.
        EXPECT_LE(data->cars[list.rows()[i - 1]].year, data->cars[list.rows()[i]].year);
    }
}

TEST_F(CarListTest, ChoosingClampsAndKeepsTheRowInView) {
    EXPECT_TRUE(list.choose(3, true, kVisible));
    // The same row again is no change, and the return value says so.
    EXPECT_FALSE(list.choose(3, true, kVisible));
    // Row -7 is clamped to the first.
    list.choose(3 - 10, true, kVisible);
    EXPECT_EQ(list.selected(), 0);
    list.choose(list.count() + 10, true, kVisible);
    EXPECT_EQ(list.selected(), list.count() - 1);
    // The last row sits at the bottom of the view, so the top is four rows before the end of the
    // list.
    EXPECT_EQ(list.top(), list.count() - kVisible);
    // A positive amount scrolls towards the start, and 100 rows are clamped at the top.
    list.scroll_rows(100, kVisible);
    EXPECT_EQ(list.top(), 0);
    list.begin_drag();
    // A negative distance moves the list on, the same sense as in scroll_rows: 21 units over rows
    // of 15 is 1.4 rows, cut to 1.
    list.drag_to(-15 * 1.4f, {.row_height = 15, .visible_rows = kVisible});  // 1.4 rows: 1
    EXPECT_EQ(list.top(), 1);
}

TEST(ListMetrics, PhonesShowThirteenTallerRows) {
    const ListMetrics phone = ListMetrics::of(true);
    EXPECT_EQ(phone.visible_rows, 13);
    EXPECT_EQ(phone.row_height, 22);
    EXPECT_EQ(phone.top, 45);
    EXPECT_EQ(ListMetrics::of(false).visible_rows, 20);
}

TEST(CarExports, ClearingTheStatusAlsoClearsItsFailure) {
    CarExports exports;
    exports.set_status("Export failed: no room", true);
    // The colour follows the failure flag given with the text, not the wording.
    EXPECT_EQ(exports.status_color(), colors::kBad);
    exports.clear_status();
    EXPECT_EQ(exports.status(), "");
    EXPECT_FALSE(exports.status_error());
    EXPECT_EQ(exports.status_color(), colors::kDim);  // the car count is not red
    exports.set_status("Exported to mods/x (for your other discs)", false);
    EXPECT_EQ(exports.status_color(), colors::kGood);
}

TEST(CarExports, TheButtonsSitSideBySideAndAModCarHasNoExport) {
    const CarExports exports;
    // A rim name is what makes the wheels exportable, so the second button appears beside the one
    // for the car.
    const CarExports::StockWheels wheels{.rim = "arden_coupe"};
    const std::vector<CarExports::Button> both = exports.panel_buttons(false, false, false, wheels);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].hit, 6);
    EXPECT_EQ(both[0].rect.x, 246);
    // The second button starts 6 after the right edge of the first, whatever width its label gives
    // it.
    EXPECT_EQ(both[1].rect.x, both[0].rect.right() + 6);
    EXPECT_EQ(both[1].label, "{Select} Export wheels to shop");
    const std::vector<CarExports::Button> mod = exports.panel_buttons(false, true, true, {});
    EXPECT_TRUE(mod.empty());
    const CarExports::Button all = exports.export_all_button(false, true, 102);
    // The button keeps the same gap of 6 from the position passed in: 102 + 6 = 108.
    EXPECT_EQ(all.rect.x, 108);
    EXPECT_EQ(all.rect.h, 20);
    EXPECT_GE(all.rect.w, 60);
}

class StockWheelsTest : public AppTest {
protected:
    // The app has to be started first, because the database is read through its Vfs.
    void SetUp() override {
        start({sample_disc_path()});
        ASSERT_TRUE(database.load(*app->vfs));
    }

    // The result is dereferenced unchecked, so the label must name a car of the sample disc.
    const data::Car& car(const char* label) const { return *database.car(label); }

    data::CarDatabase database;
    CarExports exports;
};

TEST_F(StockWheelsTest, OnlyACarWhoseRimTheDiscHasOnItsOwnOffersItsWheels) {
    // An empty rim name means that the car has no wheels of its own to offer.
    EXPECT_EQ(exports.stock_wheels(*app, database, car("halvik_jarl_98")).rim, "");
    const CarExports::StockWheels& coupe =
        exports.stock_wheels(*app, database, car("arden_coupe_99"));
    EXPECT_EQ(coupe.rim, "arden_coupe");
    EXPECT_FALSE(coupe.exported);

    // The wheel's file names the car in UTF-8, whatever its letters.
    data::Car accented = car("arden_coupe_99");
    // The name is changed on a copy and encoded as game text, so the loaded database keeps its
    // plain name.
    accented.name = text::encode_game_text(U"Arden Coupé");
    exports.toggle_wheels(*app, database, accented, nullptr);
    EXPECT_FALSE(exports.status_error()) << exports.status();
    EXPECT_THAT(exports.status(),
                testing::StartsWith("Stock wheels sold at the wheel shop (Arden)"));
    // Asked again after the export, the answer must reflect the wheel that is now on disk.
    EXPECT_TRUE(exports.stock_wheels(*app, database, car("arden_coupe_99")).exported);
    const std::string mod = app->mods_dir() + "/" + data::stock_wheels_mod_id("us");
    // A missing file reads as an empty string here and fails the comparison instead of throwing.
    EXPECT_THAT(read_host_text(mod + "/wheels/arden_coupe_stock.ini").value_or(""),
                testing::StartsWith("; Arden Coupé's stock wheels\n[wheel]\n"));
    // A car without a rim of its own leaves the earlier status standing.
    exports.toggle_wheels(*app, database, car("halvik_jarl_98"), nullptr);
    EXPECT_THAT(exports.status(), testing::StartsWith("Stock wheels sold"));  // nothing done
}

class DatabaseScreenTest : public AppTest {
protected:
    void SetUp() override {
        // The screen is pushed onto the running app, unlike in the tests above, so presses and
        // frames reach it by the app's own path.
        start({sample_disc_path()});
        app->push(make_database_screen());
        frame();
        frame();
    }

    /// The picture after a press.
    Bytes shot(std::optional<PadButton> button = {}) {
        // Without a button the current picture is taken as it stands. With one, a frame is run
        // after the press so that the screenshot shows its effect.
        if (button) {
            press(*button);
        }
        frame();
        const std::string path = data.path("shot.png");
        EXPECT_TRUE(app->save_screenshot(path));
        // A screenshot that can't be read comes back as empty bytes, which the caller checks for.
        return read_host_file(path).value_or(Bytes{});
    }
};

TEST_F(DatabaseScreenTest, EachOrderAndTabShowsAPictureOfItsOwn) {
    // The first picture shows the order the screen opens with, so one press fewer than there are
    // orders covers them all.
    std::vector<Bytes> pictures{shot()};
    for (int i = 1; i < CarList::kSorts; ++i) {
        pictures.push_back(shot(PadButton::Square));
    }
    for (int i = 1; i < 4; ++i) {
        // Three presses to the right add the remaining three of four tabs to the pictures.
        pictures.push_back(shot(PadButton::Right));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        ASSERT_FALSE(pictures[a].empty());
        // Starting at a + 1 compares each pair once and never a picture with itself.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a], pictures[b]) << a << " and " << b;
        }
    }
    // The number of screens is taken before the press, so the check doesn't depend on how many lie
    // below this one.
    const std::size_t screens = app->screens.size();
    press(PadButton::Triangle);
    EXPECT_EQ(app->screens.size(), screens - 1);
}

}  // namespace
}  // namespace trov::test

namespace trov::test {
namespace {

TEST_F(DatabaseScreenTest, StartExportsTheCarAsAModThatTheRescanFinds) {
    press(PadButton::Start);
    const std::string mod = data.path("mods/cars_us");
    EXPECT_TRUE(host_path_exists(mod + "/mod.ini"));
    bool scanned = false;
    for (const ModInfo& info : app->vfs->mods()) {
        // The mod has to be among those the app has scanned, as its files on disk alone would not
        // put it in the game.
        scanned = scanned || info.id == "cars_us";
    }
    EXPECT_TRUE(scanned);
    press(PadButton::R2);
    // A car is exported as a pair of files, so an odd count would mean that one is incomplete.
    // More than two files shows that R2 exported more than a single car.
    EXPECT_EQ(host_dir_entries(mod + "/cars").size() % 2, 0u);
    EXPECT_GT(host_dir_entries(mod + "/cars").size(), 2u);
}

TEST_F(DatabaseScreenTest, SelectPutsTheCoupesOwnRimOnSaleAndTakesItOffAgain) {
    const std::string wheel = data.path("mods/wheels_us/wheels/arden_coupe_stock.ini");
    press(PadButton::Select);
    EXPECT_TRUE(host_path_exists(wheel));
    press(PadButton::Select);
    EXPECT_FALSE(host_path_exists(wheel));
    // Taking the last wheel off sale removes the whole mod folder, so no empty mod is left behind.
    EXPECT_FALSE(host_path_exists(data.path("mods/wheels_us")));
}

TEST_F(DatabaseScreenTest, StartAndSelectInOneFrameBothAct) {
    // Both bits are set in one input and handed to the screen in a single update, as two separate
    // presses would fall in different frames.
    app->menu_input = test::pressing(pad_bit(PadButton::Start) | pad_bit(PadButton::Select));
    app->top_screen()->update(*app, 0);
    frame();
    EXPECT_TRUE(host_path_exists(data.path("mods/cars_us/mod.ini")));
    EXPECT_TRUE(host_path_exists(data.path("mods/wheels_us/wheels/arden_coupe_stock.ini")));
}

}  // namespace
}  // namespace trov::test
