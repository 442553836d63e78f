/*
 * Puts two save formats through a load, a save and a second load, so the writers meet states that
 * came from arbitrary bytes and the loaders meet what the writers made of them. The seeds of both
 * come from the same filled-in career and use nothing from the disc. The console format also needs
 * lookup data, which is built once and must be the same for export and import.
 */
#include "data/database/car_database.h"
#include "fuzz/reader.h"
#include "game/ps2save/career_payload.h"
#include "game/ps2save/payload.h"
#include "game/saves/save_text.h"
#include "sample/cars/database.h"

namespace trov::fuzz {
namespace {

/// A career with a car, a setup, rankings, results and a championship, so that every record has
/// a line to start from.
game::GameState busy_career() {
    game::GameState state;
    state.credits = 1234567;
    game::GarageCar car;
    // front() needs the sample database to hold at least one car.
    car.code = sample::sample_database().load().cars.front().label;
    car.parts[2] = 0x1234;
    car.owned.set(3);
    state.garage = {car, car};
    state.ride = 1;
    state.wheels = {"rim a"};
    state.setting_files = {game::SettingFile{}};
    state.machine_records.time_400 = 12.5;
    // The first row has empty texts and zeros where the second has values, so the seed holds both
    // forms.
    state.rankings["at:AT010001"] = {{61.0, "", 0, "\xFF", 0, ""}, {62.0, "car_a", 2, "P", 5, "C"}};
    state.player = "Player One";
    state.ps2_options = {1, 2, 3};
    state.arcade_best[3] = 1;
    state.licenses[9] = {1, 30.5};
    state.race_best["r1"] = 2;
    state.prizes = {"p"};
    state.championship = {"s", {"a", "b"}, 0, {1, 2}, {"x"}, {3}};
    state.vexlin.licenses[1] = {0, 9.5};
    state.vexlin.places[{1, 2}] = 3;
    state.vexlin.presents = {"k"};
    return state;
}

void read_career_save(ByteSpan bytes) {
    const game::GameState state = game::load_from_text(std::string(as_text(bytes)));
    // The state is no longer compared here; the second load only has to accept the text that the
    // first state was saved as.
    game::load_from_text(game::save_to_text(state));
}

std::vector<Bytes> career_saves(const Disc&) {
    return {to_bytes(game::save_to_text(busy_career()))};
}

const game::ps2save::ConsoleCareerData& console_data() {
    // Declared before `data`, which keeps a pointer to it. Both are built on the first call and
    // then shared by later ones.
    static const data::CarDatabase database = sample::sample_database().load();
    static const game::ps2save::ConsoleCareerData data = [] {
        game::ps2save::ConsoleCareerData made;
        made.database = &database;
        made.result_codes = {"r0", "r1"};
        made.time_attack_courses = {"course_a"};
        made.compulsory_cars = {database.cars.front().label};
        made.prize_names = {"prize_a"};
        made.default_options = Bytes(2184);
        return made;
    }();
    return data;
}

/// The payload's checks come first, so the input is the body: it is wrapped before reading.
void read_console_career(ByteSpan body) {
    // Mutated bytes would rarely pass the wrapper's checks, so a fresh wrapper around them lets
    // the search reach the import itself.
    const Bytes file =
        game::ps2save::close_payload(to_bytes(body), game::ps2save::kCareerVersion, 1);
    const game::GameState state = game::ps2save::import_console_career(file, console_data());
    game::ps2save::import_console_career(
        game::ps2save::export_console_career(state, console_data()), console_data());
}

std::vector<Bytes> console_careers(const Disc&) {
    const Bytes file = game::ps2save::export_console_career(busy_career(), console_data());
    // Takes the wrapper off again, because read_console_career adds its own; a whole file as seed
    // would end up wrapped twice.
    return {game::ps2save::open_payload(file, game::ps2save::kCareerVersion, "GAMEDATA")};
}

const Registration kReaders({
    {"career_save", read_career_save, career_saves},
    {"console_career", read_console_career, console_careers},
});

}  // namespace
}  // namespace trov::fuzz
