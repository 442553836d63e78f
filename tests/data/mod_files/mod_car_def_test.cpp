/*
 * Feeds ini text to the mod car parser and checks the values, warnings and errors that come back.
 * A fatal fault yields no definition and one error text; lesser faults leave the value unset and
 * add a warning. Most cases put their text behind a shared valid head, so the part under test is
 * what decides the result. The helpers for tire sizes, electric torque curves and model files are
 * then tested by themselves.
 */
#include "data/mod_files/mod_car_def.h"

#include <gmock/gmock.h>

namespace trov::data {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::Pair;

// The least a car needs here: label, name and donor. The [car] section is still open at the end,
// so appended text may go on with its keys before starting a section.
constexpr const char* kHead = "[car]\nlabel = zr_coupe\nname = ZR Coupe\ndonor = arden_coupe_99\n";

// The outcome of one parse: `def` is empty after a fatal fault, and `error` then says why.
struct Parsed {
    std::optional<ModCarDef> def;
    std::string error;
    std::vector<std::string> warnings;
};

Parsed parse(const std::string& text) {
    Parsed parsed;
    parsed.def = parse_mod_car(text, &parsed.error, &parsed.warnings);
    return parsed;
}

Parsed parse_with_head(const std::string& rest) {
    return parse(kHead + rest);
}

// Section names and keys are matched without regard to case, as YEAR and [BODY] show.
TEST(ModCarDef, ReadsKeysOfEverySectionWithTheirConversions) {
    const Parsed parsed = parse_with_head(
        "YEAR = 1999.5\nprice = 12.9\ncategory = Rally\nfit_body = off\ndriver_side = Right\n"
        "[BODY]\nweight_kg = 70000\nfront_weight_pct = 300\ncd = 0.31\nscale_brakes = off\n"
        "scale_suspension = 0\n"
        "[powertrain]\npower_hp = 280\ntorque_lbft = 100\nmax_rpm = 0x1F40\n"
        "curve = 1000:200, 4000:300\n"
        "[drivetrain]\ndrive = 4WD\ngears = 3.2, 2.1 1.5\n"
        "[tires]\nsize = 255/35zr21\nrear = 275/30R20\n"
        "[model]\nrace = body.glb\nlower_mm = 12\n"
        "[paints]\nDeep Blue = #1030C0\n"
        "[arcade]\nclass = S\nrace_variant = 2\nlevel = 20.7\n"
        "[sound]\nbank = sounds/zr\n"
        "[raw.engine]\n0x1c:U16 = 300\n40 = 7\n"
        "[raw.tire_front]\n20:f32 = 1.5\n");
    ASSERT_TRUE(parsed.def) << parsed.error;
    const ModCarDef& def = *parsed.def;
    // The year is rounded, 1999.5 to 2000, but the price is cut, 12.9 to 12.
    EXPECT_EQ(def.year, 2000);
    EXPECT_EQ(def.price, 12u);
    EXPECT_EQ(def.category, 2);
    EXPECT_FALSE(def.fit_body);
    EXPECT_EQ(def.driver_side, true);
    // Values too large for their field stop at its limit instead of wrapping: 70000 becomes 65535
    // and the percentage 300 becomes 255.
    EXPECT_EQ(def.weight_kg, 65535);
    EXPECT_EQ(def.front_weight_pct, 255);
    EXPECT_FLOAT_EQ(*def.cd, 0.31f);
    // The word "off" does not clear this switch, though it clears `fit_body`; the suspension
    // switch below is cleared by 0.
    EXPECT_TRUE(def.scale_brakes);
    EXPECT_FALSE(def.scale_suspension);
    // One hp counts as 0.7457 kW, so 280 give 208.796. One lbft is 1.35582 Nm.
    EXPECT_NEAR(*def.power_kw, 208.796, 1e-3);
    EXPECT_NEAR(*def.torque_nm, 135.582, 1e-3);
    EXPECT_EQ(def.max_rpm, 8000.0f);
    EXPECT_THAT(def.curve, ElementsAre(Pair(1000.0f, 200.0f), Pair(4000.0f, 300.0f)));
    EXPECT_EQ(def.drive, 2);
    EXPECT_THAT(def.gears, ElementsAre(3.2f, 2.1f, 1.5f));
    // Width and aspect are stored in steps of 5: 255 / 5 = 51 and 35 / 5 = 7. The rim is kept as
    // it is.
    EXPECT_EQ(def.front_tire, (ModCarDef::TireSize{51, 7, 21}));
    EXPECT_EQ(def.rear_tire, (ModCarDef::TireSize{55, 6, 20}));
    EXPECT_EQ(def.model_race, "body.glb");
    EXPECT_EQ(def.lower_mm, 12.0f);
    ASSERT_EQ(def.paints.size(), 1u);
    EXPECT_EQ(def.paints[0].name, "Deep Blue");
    EXPECT_THAT(def.paints[0].color,
                ElementsAre(FloatNear(16 / 255.0f, 1e-6f), FloatNear(48 / 255.0f, 1e-6f),
                            FloatNear(192 / 255.0f, 1e-6f)));
    EXPECT_EQ(def.arcade_class, "s");
    // Race variants are written from 1 and stored from 0.
    EXPECT_EQ(def.race_variant, 1);
    // The level is capped at 12.
    EXPECT_EQ(def.level, 12);
    EXPECT_EQ(def.bank, "sounds/zr");
    ASSERT_EQ(def.pokes.size(), 3u);
    EXPECT_EQ(def.pokes[0].table, TableId::engine);
    // The offset 0x1c is 28. The type after the colon sets the width, `h` for u16 and `f` for f32;
    // an offset without a type pokes one `b`.
    EXPECT_EQ(def.pokes[0].offset, 28u);
    EXPECT_EQ(def.pokes[0].width, 'h');
    EXPECT_EQ(def.pokes[0].value, 300);
    EXPECT_EQ(def.pokes[1].width, 'b');
    EXPECT_EQ(def.pokes[2].table, TableId::front_tire);
    EXPECT_EQ(def.pokes[2].width, 'f');
    EXPECT_THAT(parsed.warnings, IsEmpty());
}

// A # begins a remark after a space but not inside a word, so "Cup #1 car" is cut to "Cup" while
// "A#B" stays whole. Warnings come in the order of the text, and keys under [reference] are
// accepted without one.
TEST(ModCarDef, RemarksAndBadNumbersAreWarnedOrCutButNeverFatal) {
    const Parsed parsed = parse(
        "[car]\nlabel = zr ; the label\nname = Cup #1 car\ndonor = d\nmaker = A#B\nprice = 2e9\n"
        "colour = red\n[body]\nweight_kg = heavy\n[reference]\nanything = goes\n[misc]\nx = 1\n");
    ASSERT_TRUE(parsed.def) << parsed.error;
    EXPECT_EQ(parsed.def->label, "zr");
    EXPECT_EQ(parsed.def->name, "Cup");
    EXPECT_EQ(parsed.def->maker, "A#B");
    EXPECT_FALSE(parsed.def->price);
    EXPECT_FALSE(parsed.def->weight_kg);
    EXPECT_THAT(parsed.warnings,
                ElementsAre("[car] price: not a number: 2e9", "[car] unknown key 'colour'",
                            "[body] weight_kg: not a number: heavy", "[misc] unknown key 'x'"));
}

TEST(ModCarDef, FatalFaultsGiveTheirText) {
    const std::string electric = "[powertrain]\ntype = electric\n";
    // The checks run in a fixed order: empty text lacks a name and a donor as well, yet it is the
    // label that is reported. Points of repeated `curve` lines add up, so two lines of 9 make 18
    // and pass the limit of 16.
    const std::pair<std::string, std::string> cases[] = {
        {"", "[car] label must be 1-40 characters of a-z, 0-9 and _"},
        {"[car]\nlabel = Zr\nname = x\ndonor = d\n",
         "[car] label must be 1-40 characters of a-z, 0-9 and _"},
        {"[car]\nlabel = " + std::string(41, 'a') + "\nname = x\ndonor = d\n",
         "[car] label must be 1-40 characters of a-z, 0-9 and _"},
        {"[car]\nlabel = zr\ndonor = d\n", "[car] name is required"},
        {"[car]\nlabel = zr\nname = x\n",
         "[car] donor is required (a car on the disc to borrow unlisted parts from)"},
        {std::string(kHead) + "driver_side = middle\n",
         "[car] driver_side is left or right, not 'middle'"},
        {std::string(kHead) + "[drivetrain]\ngears = 3, 0\n", "[drivetrain] gears: bad ratio '0'"},
        {std::string(kHead) + "[drivetrain]\ngears = 1 2 3 4 5 6 7 8\n",
         "[drivetrain] gears: at most 7"},
        {std::string(kHead) + "[drivetrain]\ndrive = 6wd\n",
         "[drivetrain] drive must be FF, FR, MR, RR or AWD"},
        {std::string(kHead) + "[powertrain]\ncurve = 1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9\n"
                              "curve = 1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9\n",
         "[powertrain] curve: at most 16 points"},
        {std::string(kHead) + "[powertrain]\ncurve = 1000\n",
         "[powertrain] curve: bad point '1000' (want rpm:Nm)"},
        {std::string(kHead) + "[tires]\nfront = 253/35R21\n",
         "[tires] front: bad size '253/35R21' (e.g. 255/35R21; width and aspect multiples of 5)"},
        {std::string(kHead) + "[raw.engine]\n0x1c:u64 = 1\n",
         "[raw.engine] bad poke '0x1c:u64 = 1'"},
        {std::string(kHead) + "[raw.wheels]\n16 = 1\n", "[raw.wheels]: unknown table"},
        {std::string(kHead) + "[paints]\nRed = #FF00\n", "[paints] Red: want #RRGGBB, got '#FF00'"},
        {std::string(kHead) + "[arcade]\nclass = x\n",
         "[arcade] class must be auto, c, b, a, s, dirt or none"},
        {std::string(kHead) + electric + "curve = 0:100 5000:100\n",
         "[powertrain] electric: max_rpm is required"},
        {std::string(kHead) + electric + "torque_nm = 300\n",
         "[powertrain] electric: give torque_nm, power_kw and max_rpm (or a curve and max_rpm)"},
        {std::string(kHead) + electric +
             "torque_nm = 300\npower_kw = 100\nmax_rpm = 9000\n[drivetrain]\ngears = 9 2\n",
         "[drivetrain] electric: one reduction ratio (gears = <ratio> or final_drive)"},
        {std::string(kHead) + electric +
             "torque_nm = 300\npower_kw = 100\nmax_rpm = 9000\n"
             "regen_g = -1\n",
         "[powertrain] regen_g, regen_kw and regen_torque_nm: 0 or more"},
        {std::string(kHead) + "[powertrain]\nmax_rpm = 25501\n",
         "[powertrain] max_rpm: at most 25500"},
    };
    for (const auto& [text, expected] : cases) {
        // The starting text would show up in the comparison if a failed parse left the error
        // unset.
        std::string error = "untouched";
        EXPECT_FALSE(parse_mod_car(text, &error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
    // The largest values still accepted, 25500 rpm and a label of 40 characters. The second text
    // also shows that `records` can stand in place of a donor.
    EXPECT_TRUE(parse_with_head("[powertrain]\nmax_rpm = 25500\n").def);
    EXPECT_TRUE(parse("[car]\nlabel = " + std::string(40, '_') + "\nname = x\nrecords = r\n").def);
}

// A space before the rim and lower-case letters are allowed. Rim 10 is accepted while 9 and 31 are
// refused, and 253 fails because it is not a multiple of 5.
TEST(ModCarDef, TireSizes) {
    EXPECT_EQ(parse_tire_size("255/35 zr21"), (ModCarDef::TireSize{51, 7, 21}));
    EXPECT_EQ(parse_tire_size("100/100R10"), (ModCarDef::TireSize{20, 20, 10}));
    for (const char* bad :
         {"253/35R21", "255/35R9", "255/35R31", "255-35R21", "255/35", "a/35R21"}) {
        EXPECT_FALSE(parse_tire_size(bad)) << bad;
    }
}

// Torque is the smaller of the given 400 Nm and what 150 kW allow, power / (2π · rpm / 60). They
// meet near 3581 rpm: at 1800 the limit would be about 796, so 400 holds, and at 3600 it is
// 397.887. Above 12800 rpm, four fifths of the maximum, the power falls evenly to 85 %, which
// gives 76.096 instead of 89.525 at 16000. The speeds are rounded to hundreds.
TEST(ModCarDef, ElectricCurveIsFlatTorqueThenTaperingPower) {
    const std::vector<std::pair<float, float>> curve = electric_curve(400, 150, 16000, 0);
    const std::pair<float, float> expected[] = {
        {0, 400},         {1800, 400},      {3600, 397.887},  {4500, 318.310},
        {5500, 260.435},  {6400, 223.812},  {7400, 193.567},  {8400, 170.523},
        {9300, 154.021},  {10300, 139.067}, {11200, 127.892}, {12200, 117.409},
        {13100, 107.805}, {14100, 95.398},  {15000, 85.645},  {16000, 76.096},
    };
    ASSERT_EQ(curve.size(), std::size(expected));
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].first, expected[i].first) << i;
        EXPECT_NEAR(curve[i].second, expected[i].second, 2e-3) << i;
    }
    // Without torque there is no curve at all, rather than one of zeros.
    EXPECT_THAT(electric_curve(0, 150, 16000, 0), IsEmpty());
}

// With a race model alone, the menu and night models fall back to it. A menu model of its own then
// takes precedence for the menu.
TEST(ModCarDef, ModelFilesFallBackInTheirOrder) {
    ModCarDef def;
    def.model_race = "race.glb";
    const ModelFiles only_race = resolve_model_files(def);
    EXPECT_EQ(only_race.menu, "race.glb");
    EXPECT_EQ(only_race.night, "race.glb");
    def.model_menu = "menu.glb";
    def.model_night = "race.glb";
    def.model_file = "menu.glb";
    EXPECT_EQ(resolve_model_files(def).menu, "menu.glb");
    // The day model is race.glb even though `model_file` names another file.
    EXPECT_EQ(resolve_model_files(def).day, "race.glb");
    // Four fields name two files between them; the list holds each name once.
    EXPECT_THAT(model_files_of(def), ElementsAre("menu.glb", "race.glb"));
}

}  // namespace
}  // namespace trov::data
