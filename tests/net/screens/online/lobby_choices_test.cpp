/*
 * Checks how the choices made in the lobby are written to the settings document and read back for
 * the next visit. remember_lobby_choices() puts the general choices under "online" and "options",
 * and files the car's tires and settings under "online_tune" with the key that tune_key() makes.
 * The text of that entry comes from saved_tune_text(), and read_saved_tune() takes it apart again.
 */
#include "net/screens/online/rows/lobby_choices.h"

#include <gtest/gtest.h>

#include "core/documents/ini.h"
#include "game/online/car/online_car_tires.h"
#include "screens/pickers/picker_car.h"

namespace trov {
namespace {

PickerCar catalogue_car() {
    PickerCar car;
    car.id = "arden_coupe_99";
    car.name = "Arden Coupe";
    return car;
}

PickerCar garage_car() {
    PickerCar car = catalogue_car();
    car.garage_index = 3;
    return car;
}

PickerCar arcade_car() {
    PickerCar car = catalogue_car();
    car.arcade_label = "a_coupe_s";
    return car;
}

TEST(LobbyChoices, EveryChoiceIsWrittenBesideTheKeysAlreadyThere) {
    // The document starts with a name, which the choices do not hold and must leave alone, and
    // with an old car, which they must replace.
    IniDocument ini = IniDocument::parse("[online]\nname = Hana\ncar = old\n");
    const PickerCar car = catalogue_car();
    LobbyChoices choices;
    choices.car = &car;
    choices.paint = 4;
    choices.manual = true;
    choices.tcs_on = false;
    choices.rules.mods = false;
    choices.rules.stock_only = true;
    choices.rules.max_ps = 350;
    choices.rules.car_class = 2;
    choices.rules.category = 1;
    choices.rules.drive = 3;
    choices.rules.aspiration = 2;
    // Bits 0 and 2 are set. The mask is written in decimal, so the document holds "5".
    choices.rules.tires = 0x0005;
    choices.rules.stock_settings = true;
    choices.tire_wear = true;
    choices.by_class = true;
    remember_lobby_choices(ini, choices);

    const std::pair<const char*, const char*> online[] = {
        {"name", "Hana"},        {"car", "arden_coupe_99"},
        {"paint", "4"},          {"gearbox", "mt"},
        {"mods", "off"},         {"stock_only", "on"},
        {"max_ps", "350"},       {"car_class", "2"},
        {"category", "1"},       {"drive", "3"},
        {"aspiration", "2"},     {"tires", "5"},
        {"tire_wear", "on"},     {"stock_settings", "on"},
        {"car_page", "classes"}, {"car_page_filter", "all"},
    };
    for (const auto& [key, value] : online) {
        EXPECT_EQ(ini.get_or("online", key), value) << key;
    }
    // This test never sets the ASM choice, so "on" is its default, while TCS was switched off
    // above.
    EXPECT_EQ(ini.get_or("options", "assist_asm"), "on");
    EXPECT_EQ(ini.get_or("options", "assist_tcs"), "off");
    // Neither tires nor a tune were chosen, so the car gets no entry.
    EXPECT_EQ(ini.get("online_tune", "arden_coupe_99"), std::nullopt);
}

TEST(LobbyChoices, WithoutCarsTheCarIsEmptyAndNoTuneIsSaved) {
    IniDocument ini;
    LobbyChoices choices;
    // Tires are chosen but there is no car to file them under, so not even the section is created.
    choices.tires = 2;
    choices.allowed_only = true;
    remember_lobby_choices(ini, choices);
    EXPECT_EQ(ini.get("online", "car"), "");
    EXPECT_EQ(ini.get("online", "gearbox"), "at");
    // 4095 is 0x0FFF, all twelve tire types, which is the default when no rule is set.
    EXPECT_EQ(ini.get("online", "tires"), "4095");
    EXPECT_EQ(ini.get("online", "car_page"), "makers");
    EXPECT_EQ(ini.get("online", "car_page_filter"), "allowed");
    EXPECT_EQ(ini.find("online_tune"), nullptr);
}

TEST(LobbyChoices, TuneKeysKeepGarageAndArcadeCarsApart) {
    EXPECT_EQ(tune_key(catalogue_car()), "arden_coupe_99");
    // The garage index is part of the key, so two garage cars of the same model keep separate
    // tunes, and neither shares one with the catalogue car.
    EXPECT_EQ(tune_key(garage_car()), "garage3.arden_coupe_99");
    EXPECT_EQ(tune_key(arcade_car()), "arcade.a_coupe_s");

    IniDocument ini;
    const PickerCar car = arcade_car();
    LobbyChoices choices;
    choices.car = &car;
    remember_lobby_choices(ini, choices);
    EXPECT_EQ(ini.get("online", "car"), "a_coupe_s");  // an arcade car is found by its entry
}

TEST(LobbyChoices, TheSavedTuneHoldsTheTiresAndSettingsThatAreSetAndGoesWithNeither) {
    sim::CarSettings tune;
    tune.brake_f = 7;
    const std::string settings = "settings=" + game::settings_text(tune);
    // -1 stands for tires not chosen, while 0 is a real type and is written out below. With
    // neither part set the text is empty.
    EXPECT_EQ(saved_tune_text(-1, std::nullopt), "");
    EXPECT_EQ(saved_tune_text(2, std::nullopt), "tires=2");
    EXPECT_EQ(saved_tune_text(-1, tune), settings);
    EXPECT_EQ(saved_tune_text(0, tune), "tires=0;" + settings);

    IniDocument ini;
    const PickerCar car = garage_car();
    LobbyChoices choices;
    choices.car = &car;
    choices.tires = 1;
    choices.tune = tune;
    remember_lobby_choices(ini, choices);
    EXPECT_EQ(ini.get("online_tune", "garage3.arden_coupe_99"), "tires=1;" + settings);
    // "settings=" is 9 characters long, so the rest is the bare settings text.
    EXPECT_EQ(game::settings_from_text(settings.substr(9)), tune);  // reads back as it was

    // With both parts cleared, saving again must remove the entry, or the old tune would come back
    // on the next visit.
    choices.tires = -1;
    choices.tune.reset();
    remember_lobby_choices(ini, choices);
    EXPECT_EQ(ini.get("online_tune", "garage3.arden_coupe_99"), std::nullopt);
}

TEST(LobbyChoices, ASavedTuneReadsItsTiresByTheirLeadingDigitsAndItsSettingsWhenTheyRead) {
    sim::CarSettings tune;
    tune.brake_f = 7;
    const std::string settings = "settings=" + game::settings_text(tune);
    struct Case {
        std::string text;
        std::vector<int> tires;
        bool tuned;
    };
    // Each "tires" item adds a number in the order written. Text without leading digits, such as
    // "-2" or nothing, gives 0, and a number too large for an int stops at 2147483647. For
    // "settings" the last item decides: an unreadable one after a good one leaves no tune, and the
    // other way round the good one holds.
    for (const Case& c : {
             Case{"tires=2;" + settings, {2}, true},
             Case{"tires=-2", {0}, false},
             Case{" tires=3x ; tires= ;tires=99999999999", {3, 0, 2147483647}, false},
             Case{settings + ";settings=1,2", {}, false},
             Case{"settings=1,2;" + settings, {}, true},
             Case{"", {}, false},
         }) {
        SCOPED_TRACE(c.text);
        const SavedTune saved = read_saved_tune(c.text);
        EXPECT_EQ(saved.tires, c.tires);
        EXPECT_EQ(saved.tune.has_value(), c.tuned);
        if (c.tuned) {
            EXPECT_EQ(saved.tune, tune);
        }
    }
}

}  // namespace
}  // namespace trov
