/*
 * Follows the player's car from the picker list to the network. build() fills the list from the
 * garage and the car database, find() turns a name into an index, lobby_car() makes the record of
 * the chosen entry, and announce() sends that record and offers the mod packages it needs to a
 * session. car_here() goes the other way and judges a record received as bytes. Several of these
 * results are kept between calls, so some tests compare addresses to see whether a result was
 * rebuilt.
 */
#include "net/screens/online/cars/car_choice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/database/car_database.h"
#include "disc/disc.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_tires.h"
#include "game/paints/custom_paints.h"
#include "game/paints/paint_registry.h"
#include "mods/loading/file_loaders.h"
#include "sample/mods/share_mod.h"
#include "tests/data/sample_car_database.h"
#include "tests/game/sample_career_data.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/disc/sample_vfs.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_dir.h"

namespace trov {
namespace {

/// The sample disc under a folder of mods that holds the sample's shared car mod: a car, its
/// wheel and a livery for the disc's coupe.
struct ModdedDisc {
    ModdedDisc() {
        for (const auto& [path, bytes] :
             sample::share_mod_files(*test::sample_vfs().read("cars/day/arden_coupe"))) {
            mods.write("sample_share/" + path, bytes);
        }
        // Comes after the files are written, because this scan is what makes them known to vfs.
        vfs.scan_mods(mods.path(), nullptr);
    }

    const test::TempDir mods;
    const std::unique_ptr<Disc> disc = Disc::open(test::sample_disc_path());
    // Points into the disc's volume, so disc has to be declared before it: members are built in
    // order and destroyed in reverse.
    Vfs vfs{&disc->volume()};
};

/// The sample disc's cars, with or without a career whose garage holds two of them.
class CarChoiceTest : public testing::Test {
protected:
    CarChoiceTest() {
        career = std::make_unique<game::ZvMode>(test::sample_career_data());
        game::GarageCar wren;
        wren.code = "arden_wren_01";
        wren.color = 2;
        game::GarageCar coupe;
        coupe.code = "arden_coupe_99";
        // The order matters: the wren becomes garage index 0 and the coupe index 1, as the list
        // test expects.
        career->state.garage = {wren, coupe};
    }

    CarChoice::Sources sources(bool with_career) const {
        // A null career means that there is no garage, so the list holds catalogue cars only.
        return {db, &test::sample_vfs(), with_career ? career.get() : nullptr};
    }

    data::CarDatabase db = test::sample_car_database();
    std::unique_ptr<game::ZvMode> career;
    CarChoice choice;
};

TEST_F(CarChoiceTest, GarageCarsComeFirstThenTheCatalogueByName) {
    choice.build(sources(false));
    ASSERT_FALSE(choice.cars.empty());
    // A negative garage_index marks an entry that does not come from the garage.
    EXPECT_TRUE(std::ranges::all_of(choice.cars,
                                    [](const PickerCar& car) { return car.garage_index < 0; }));
    EXPECT_TRUE(std::ranges::is_sorted(choice.cars, {}, &PickerCar::name));
    const std::size_t catalogue = choice.cars.size();

    // The callback receives the list and may add entries of the screen's own, which stay at the
    // end. Two garage cars and this one make the catalogue's size plus 3.
    choice.build(sources(true), [](std::vector<PickerCar>& cars) {
        PickerCar arcade;
        arcade.id = "arden_coupe_99";
        arcade.arcade_label = "_arden_coupe_99_c";
        cars.push_back(arcade);
    });
    ASSERT_EQ(choice.cars.size(), catalogue + 3);
    EXPECT_EQ(choice.cars[0].garage_index, 0);
    EXPECT_EQ(choice.cars[0].id, "arden_wren_01");
    EXPECT_EQ(choice.cars[0].name.rfind("Garage: ", 0), 0u);
    // The garage car's colour, 2, becomes the entry's paint.
    EXPECT_EQ(choice.cars[0].paint, 2);
    EXPECT_EQ(choice.cars[1].garage_index, 1);
    EXPECT_EQ(choice.cars.back().arcade_label, "_arden_coupe_99_c");
}

TEST_F(CarChoiceTest, FindPrefersTheArcadeEntryAndReadsALeadingUnderscore) {
    std::vector<PickerCar> list(4);
    list[0].id = "arden_coupe_99";
    list[1].id = "_kart";
    list[2].model = "wren_model";
    list[3].id = "arden_coupe_99";
    list[3].arcade_label = "arden_coupe_99";
    // Entries 0 and 3 share this id, and entry 3 wins because it has an arcade label.
    EXPECT_EQ(CarChoice::find(list, "arden_coupe_99", -1), 3);
    // "kart" also finds "_kart", and the next line finds an entry by its model. When nothing
    // matches, the last argument comes back unchanged, here 7.
    EXPECT_EQ(CarChoice::find(list, "kart", -1), 1);
    EXPECT_EQ(CarChoice::find(list, "wren_model", -1), 2);
    EXPECT_EQ(CarChoice::find(list, "nothing", 7), 7);
}

TEST_F(CarChoiceTest, TheChosenEntryIsHeldToTheList) {
    // Hides the fixture's member with a choice that has no list yet, so chosen() has nothing to
    // point to and gives nullptr.
    CarChoice choice;
    EXPECT_EQ(choice.chosen(), nullptr);
    choice.cars.resize(3);
    // Each pair is the index asked for and the entry expected out of three: -4 is held at 0 and 9
    // at 2.
    for (const auto& [car, entry] : {std::pair{-4, 0}, {0, 0}, {2, 2}, {9, 2}}) {
        choice.car = car;
        EXPECT_EQ(choice.chosen(), &choice.cars[static_cast<std::size_t>(entry)]) << car;
    }
}

TEST_F(CarChoiceTest, AModCarAskedForByItsLabelIsTheModCarNotItsArcadeEntry) {
    std::vector<PickerCar> list(2);
    list[0].id = "corvan_zr";
    // The mod flag turns the preference round: the plain entry wins over the arcade entry with the
    // same label.
    list[0].mod = true;
    list[1].id = "corvan_zr";
    list[1].arcade_label = "corvan_zr";
    EXPECT_EQ(CarChoice::find(list, "corvan_zr", -1), 0);
    list[0].mod = false;  // a disc car's arcade entry still comes first
    EXPECT_EQ(CarChoice::find(list, "corvan_zr", -1), 1);
}

TEST_F(CarChoiceTest, TheLobbyCarIsRebuiltOnlyWhenAChoiceChanges) {
    choice.build(sources(false));
    choice.car = CarChoice::find(choice.cars, "arden_coupe_99", 0);
    const game::OnlineCar& first = choice.lobby_car(sources(false));
    EXPECT_EQ(first.label, "arden_coupe_99");
    // Comparing addresses shows that the kept record is returned while no choice has changed.
    EXPECT_EQ(&choice.lobby_car(sources(false)), &first);
    const std::vector<int> types = game::online_tire_choices(db, first);
    ASSERT_FALSE(types.empty());
    // Changing a public choice is enough, since the next lobby_car() call notices it and rebuilds
    // the record. The value -1 is carried into the record as it is.
    choice.tires = types.back();
    EXPECT_EQ(choice.lobby_car(sources(false)).tires, types.back());
    choice.tires = -1;
    EXPECT_EQ(choice.lobby_car(sources(false)).tires, -1);
}

TEST_F(CarChoiceTest, ARecordThatDoesNotDecodeCannotRaceHere) {
    choice.build(sources(false));
    // These bytes do not decode as a car record, and the answer is a value that keeps the car out
    // instead of an error.
    const Bytes garbage{0xFF, 0x01, 0x02};
    const Here& answer = choice.car_here(sources(false), nullptr, garbage);
    EXPECT_EQ(answer.value, game::CarHere::bad_setup);
    EXPECT_TRUE(keeps_car_out(answer.value));
    // Asking again with the same bytes returns the same stored answer.
    EXPECT_EQ(&choice.car_here(sources(false), nullptr, garbage), &answer);

    // A record encoded from a car of the same database decodes and is let in, which shows that the
    // refusal above is due to the bytes.
    game::OnlineCar car = game::online_car_from_db(db, "arden_coupe_99", 0);
    EXPECT_FALSE(keeps_car_out(
        choice.car_here(sources(false), nullptr, game::encode_online_car(car)).value));
}

TEST_F(CarChoiceTest, AllowedTiresKeepOnlyTheTypesOfTheMask) {
    choice.build(sources(false));
    const int coupe = CarChoice::find(choice.cars, "arden_coupe_99", 0);
    // Bit n of the mask allows tire type n, so 0x0FFF lets types 0 to 11 through.
    const std::vector<int> all = choice.allowed_tires(sources(false), coupe, 0x0FFF);
    ASSERT_FALSE(all.empty());
    // Builds a mask with a single bit: for type 3 it would be 0x0008, which leaves just that type.
    const auto only_first = static_cast<std::uint16_t>(1u << all.front());
    EXPECT_EQ(choice.allowed_tires(sources(false), coupe, only_first),
              std::vector<int>{all.front()});
    EXPECT_TRUE(choice.allowed_tires(sources(false), coupe, 0).empty());
    // An index outside the list gives no tires.
    EXPECT_TRUE(choice.allowed_tires(sources(false), -1, 0x0FFF).empty());
}

TEST_F(CarChoiceTest, AnnouncingSendsTheCarAndAnEmptyExtraRecord) {
    net::Session::set_advertise_lan(false);
    test::TestNet net;
    net::Session& host = net.add();
    // Hosts with an empty car name, so the car found on the player below can only have come from
    // announce().
    ASSERT_TRUE(host.host(0, "Hana", "", 0));
    choice.build(sources(false));
    choice.car = CarChoice::find(choice.cars, "arden_coupe_99", 0);
    std::vector<std::string> warnings;
    choice.announce({sources(false), nullptr, host,
                     [&](const std::string& text) { warnings.push_back(text); }});
    const Bytes* record = host.car_info(net::kHostId);
    ASSERT_NE(record, nullptr);
    const std::optional<game::OnlineCar> sent = game::decode_online_car(*record);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->label, "arden_coupe_99");
    EXPECT_EQ(host.player(net::kHostId)->car, "arden_coupe_99");
    const Bytes* extra = host.car_extra(net::kHostId);
    ASSERT_NE(extra, nullptr);
    // An extra record is sent even when it has nothing to say; for this car its wheel is empty.
    EXPECT_TRUE(game::decode_online_car_extra(*extra)->wheel.empty());
    EXPECT_TRUE(warnings.empty());
    // A car from the disc needs no package, so nothing is prepared for sharing.
    EXPECT_TRUE(choice.own_packages().empty());
}

// The packages are built once for the screen's life, but each session starts with no offers.
TEST_F(CarChoiceTest, ASecondSessionIsOfferedTheModCarAgain) {
    ModdedDisc modded;
    Vfs& vfs = modded.vfs;
    // The loaders are installed before the database loads, so that the mod's car files can be read
    // into it.
    data::install_mod_loaders(mods::file_loaders());
    data::CarDatabase with_mod;
    ASSERT_TRUE(with_mod.load(vfs));
    const CarChoice::Sources sources{with_mod, &vfs, nullptr};
    choice.build(sources);
    choice.car = CarChoice::find(choice.cars, "corvan_rs", -1);
    // find() gives -1 when the mod car is missing, so this also proves that the mod was loaded.
    ASSERT_GE(choice.car, 0);
    net::Session::set_advertise_lan(false);
    test::TestNet net;
    for (int session = 1; session <= 2; ++session) {
        net::Session& host = net.add();
        ASSERT_TRUE(host.host(0, "Hana", "", 0));
        // Clears what was offered to the previous session. Without it the second session would
        // count as served already and be offered nothing.
        choice.forget_offers();
        choice.announce({sources, nullptr, host, [](const std::string&) {}});
        // The car and its wheel.
        EXPECT_EQ(host.transfers().offered(), 2u) << "session " << session;
        host.close();
    }
    // Still two after both sessions: the packages are kept and only the offers are repeated.
    EXPECT_EQ(choice.own_packages().size(), 2u);
}

// The livery stands among the car's paints, past its own; the car's paint byte then names the
// disc paint it is drawn over, which is not what the player chose.
TEST_F(CarChoiceTest, ALiveryChosenAsThePaintIsShared) {
    ModdedDisc modded;
    Vfs& vfs = modded.vfs;
    // The custom paints are shared by the whole program, so the current set is kept here and put
    // back once announce() has run.
    const std::shared_ptr<const race::CustomPaints> before = race::custom_paints();
    race::set_custom_paints(race::load_custom_paints(vfs));
    net::Session::set_advertise_lan(false);
    test::TestNet net;
    net::Session& host = net.add();
    ASSERT_TRUE(host.host(0, "Hana", "", 0));
    // The plain sample database is enough, because the livery belongs to a car of the disc. The
    // file system, however, has to be the one with the mod in it.
    const CarChoice::Sources with_mods{db, &vfs, nullptr};
    choice.build(with_mods);
    choice.car = CarChoice::find(choice.cars, "arden_coupe_99", 0);
    choice.paint =
        race::custom_paints()->index_of_livery("arden_coupe", "sample_share/harbour_stripe");
    // Index 0 would be one of the car's own paints; a livery comes after them.
    ASSERT_GT(choice.paint, 0);
    std::vector<std::string> warnings;
    choice.announce(
        {with_mods, nullptr, host, [&](const std::string& text) { warnings.push_back(text); }});
    race::set_custom_paints(before);

    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // A livery's package is stored under "livery:" followed by the same id that index_of_livery
    // was given.
    const auto shared = choice.own_packages().find("livery:sample_share/harbour_stripe");
    ASSERT_NE(shared, choice.own_packages().end());
    EXPECT_EQ(shared->second.hash.size(), 64u);
}

}  // namespace
}  // namespace trov
