// A disc's career data: what the sample disc gives, and what damaged or missing files give.

#include "game/data/zv_data.h"

#include <gtest/gtest.h>

#include "game/data/career_tables.h"
#include "sample/career/gcf_writer.h"
#include "sample/career/product_config.h"
#include "sample/cars/database.h"
#include "sample/disc/content.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/log_capture.h"

namespace trov::game {
namespace {

TEST(ZvData, TheSampleDiscLoadsWhole) {
    // The capture has to stand before the load, or warnings given while loading would be missed by
    // the check below.
    const test::LogCapture log;
    ZvData data;
    ASSERT_TRUE(data.load(test::sample_vfs().reader())) << data.error;
    EXPECT_EQ(log.warnings(), "");
    EXPECT_EQ(data.initial_credits, 20000);
    EXPECT_EQ(data.car_wash_price, 50);
    EXPECT_EQ(data.oil_change_price, 250);
    EXPECT_EQ(data.wheel_price, 1500);
    EXPECT_EQ(data.attract_idle_seconds, 30);
    EXPECT_EQ(data.attract_demo_seconds, 60);
    EXPECT_EQ(data.record_names.size(), 30u);
    EXPECT_EQ(data.record_names.front(), "K.Marlow");
    EXPECT_EQ(data.bonus_prefix, "Prize");  // the realtime texts have the last word
    EXPECT_EQ(data.part_texts.at("PTEXT_STAGE_1"), "Stage 1");
    EXPECT_EQ(data.setting_texts.at("elec_tcsc"), "Traction control");
    EXPECT_FALSE(data.name_entry_chars("US").empty());
    // FR gives the very characters US gives, and the line before makes sure that the two are not
    // equal merely by being empty.
    EXPECT_EQ(data.name_entry_chars("FR"), data.name_entry_chars("US"));
    EXPECT_EQ(data.result_values.at("G_h_pro_0001"), 1);
    EXPECT_TRUE(data.result_code("G_e_spr_0500"));
    EXPECT_EQ(data.demos.at(0).course, "crestpark");
    EXPECT_EQ(data.arcade_courses.at("SINGLE_RACE").at(2).level, 1);
    EXPECT_EQ(data.arcade_cars.at("CLASS_S").at(0).level, 7);
    // An arcade class and a place name an arcade car.
    const PrizeCar& arcade = data.prize_set("ANST0001")->cars.at(0);
    EXPECT_EQ(arcade.arcade_group, "CLASS_B");
    EXPECT_EQ(arcade.arcade_index, 1);
    EXPECT_EQ(arcade.label, "halvik_fjell_00_arc");
    EXPECT_EQ(data.prize_set("G_e_sun_0002")->cars.size(), 2u);

    ASSERT_EQ(data.catalog.licenses.size(), 6u);
    EXPECT_EQ(data.catalog.licenses[5].id, "d");
    // The list counts from 0 and the codes from 1, so place 7 holds the test ending in 0008.
    EXPECT_EQ(data.catalog.licenses[5].tests.at(7), "L0R0008");
    // The lookup starts from one race of a series: race 0502 leads to the series whose `champ` is
    // 0500. Its name is that same code.
    EXPECT_EQ(data.catalog.series_for("G_e_spr_0502")->champ, "G_e_spr_0500");
    EXPECT_EQ(data.catalog.series_for("G_e_spr_0502")->name, "G_e_spr_0500");
    EXPECT_EQ(data.catalog.dealer_car("arden_wren_01")->code, "_arden_wren_01");
    EXPECT_EQ(data.catalog.dealer_car("arden_wren_01")->country, "uk");
}

// `color_id` turns a place in a car's list into a colour id and `color_index` turns it back, so
// place 1 must survive the round trip. With 3 colours the places are 0 to 2: asking for place 3
// gives -1, while an id the car does not have falls back to place 0. An unknown car has no colours
// and is no error.
TEST(ZvData, ColoursOfACar) {
    ZvData data;
    ASSERT_TRUE(data.load(test::sample_vfs().reader())) << data.error;
    EXPECT_EQ(data.color_count("arden_coupe_99"), 3);
    const int id = data.color_id("arden_coupe_99", 1);
    EXPECT_EQ(data.color_index("arden_coupe_99", id), 1);
    EXPECT_EQ(data.color_index("arden_coupe_99", -1), 0);
    EXPECT_EQ(data.color_id("arden_coupe_99", 3), -1);
    EXPECT_FALSE(data.color_name(static_cast<std::uint32_t>(id)).empty());
    EXPECT_EQ(data.color_count("no_such_car"), 0);
}

// The picture name is one side of the label's underscore. Usually it is the part behind,
// "arm_kestrel" giving "kestrel", but a number behind a car's name is dropped, "kestrel_03" giving
// "kestrel". "zvc_12" still gives "12", so digits alone do not decide it. With nothing behind the
// underscore, or no underscore, the label stays whole.
TEST(ZvData, ArcadeCarPictures) {
    const std::pair<const char*, const char*> cases[] = {
        {"arm_kestrel", "kestrel"},
        {"kestrel_03", "kestrel"},
        {"kestrel_", "kestrel_"},
        {"zvc05_roadster", "roadster"},
        {"zvcroadster", "zvcroadster"},
        {"plain", "plain"},
        {"zvc_12", "12"},
    };
    for (const auto& [label, image] : cases) {
        ZvData::ArcadeCar car;
        car.label = label;
        EXPECT_EQ(car.image(), image) << label;
    }
}

/// A disc with the sample's database and menus but a product configuration of our own.
struct SmallDisc {
    sample::DiscContent disc;

    // The menu file is copied from the sample disc, so a failed load in these tests comes from
    // `gcf` and not from a menu that is not there. `value()` throws if the sample has no such
    // file.
    explicit SmallDisc(const Bytes& gcf) {
        sample::add_database(disc);
        disc.add_file("gameconf/product.gcf", gcf);
        disc.add_file("menu/zv_mode.mbl", test::sample_vfs().read("menu/zv_mode.mbl").value());
    }
};

// A product configuration with the four prices, each 5, less the one called `missing`. An empty
// string matches none of the names, so it leaves the four in place.
Bytes prices_without(const std::string& missing) {
    std::vector<Bytes> values;
    for (const char* name : {"initial", "car_wash", "oil_change", "wheel"}) {
        if (name != missing) {
            values.push_back(sample::gcf_value_entry(name, 5));
        }
    }
    // Section 10 carries the named prices, and it is the tag the error for a lost price quotes.
    // Section 0 carries two raw words, 0 and 3600, both outside what the attract times accept.
    return sample::write_gcf({{10, {}, values}, {0, sample::gcf_raw_words({0, 3600}), {}}});
}

// Four discs, from nearly right to nearly empty. A missing price fails the load and is named,
// while attract times out of range or absent record names do not stop it.
TEST(ZvData, WhatABrokenOrSmallDiscGives) {
    {
        SmallDisc small(prices_without("wheel"));
        ZvData data;
        EXPECT_FALSE(data.load(small.disc.reader()));
        EXPECT_EQ(data.error, "gameconf/product.gcf: no 'wheel' value (tag 10)");
    }
    {
        SmallDisc small(prices_without(""));
        ZvData data;
        ASSERT_TRUE(data.load(small.disc.reader())) << data.error;
        EXPECT_EQ(data.wheel_price, 5);
        // Out of range: the defaults stay.
        EXPECT_EQ(data.attract_idle_seconds, 20);
        // The word given was 3600, so a 0 here shows that it was turned down and not cut to some
        // limit.
        EXPECT_EQ(data.attract_demo_seconds, 0);
        EXPECT_TRUE(data.record_names.empty());
    }
    {
        // Five bytes are too few for a configuration. The reader's own error comes back through
        // `data.error`, and `load` returns false.
        SmallDisc small(Bytes{1, 2, 3, 4, 5});
        ZvData data;
        EXPECT_FALSE(data.load(small.disc.reader()));
        EXPECT_EQ(data.error, "read past end of buffer");
    }
    {
        // `SmallDisc` always adds a configuration, so the disc without one is put together by
        // hand.
        sample::DiscContent disc;
        sample::add_database(disc);
        ZvData data;
        EXPECT_FALSE(data.load(disc.reader()));
        EXPECT_EQ(data.error, "gameconf/product.gcf not found");
    }
}

// A prize may name its car as a class, a '#' and a place counted from 0. With three cars in
// CLASS_X, "CLASS_X#2" is the third, "c_arc". The other four cannot be resolved: place 3 is one
// past the end, "a" is no number, the next has no place at all, and CLASS_Y is not in the map.
TEST(ZvData, PrizeReferencesToArcadeCars) {
    std::map<std::string, std::vector<ZvData::ArcadeCar>> cars;
    for (const char* label : {"a_arc", "b_arc", "c_arc"}) {
        cars["CLASS_X"].push_back({label, "", 0, 0, false});
    }
    std::vector<PrizeSet> sets = {{"s",
                                   {{1, "CLASS_X#2", -1, 1, "", -1},
                                    {1, "CLASS_X#3", -1, 1, "", -1},
                                    {1, "CLASS_X#a", -1, 1, "", -1},
                                    {1, "CLASS_X#", -1, 1, "", -1},
                                    {1, "CLASS_Y#0", -1, 1, "", -1}}}};
    resolve_arcade_prizes(sets, cars);
    EXPECT_EQ(sets[0].cars[0].label, "c_arc");
    EXPECT_EQ(sets[0].cars[0].arcade_index, 2);
    // Starts at 1 because car 0 is the one that resolves. The rest must keep index -1 and an empty
    // group, so that a half-resolved prize cannot pass for an arcade car.
    for (std::size_t i = 1; i < sets[0].cars.size(); ++i) {
        EXPECT_EQ(sets[0].cars[i].arcade_index, -1);
        EXPECT_EQ(sets[0].cars[i].arcade_group, "");
    }
    // An unresolved prize keeps its reference as its label.
    EXPECT_EQ(sets[0].cars[1].label, "CLASS_X#3");
}

}  // namespace
}  // namespace trov::game
