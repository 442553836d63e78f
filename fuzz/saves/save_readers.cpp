#include "fuzz/reader.h"
#include "game/saves/save_text.h"

namespace trov::fuzz {
namespace {

/// A career with a car, a setup, rankings, results and a championship, so that every record has
/// a line to start from.
game::GameState busy_career() {
    game::GameState state;
    state.credits = 1234567;
    game::GarageCar car;
    car.code = "car_a";
    car.parts[2] = 0x1234;
    car.owned.set(3);
    state.garage = {car, car};
    state.ride = 1;
    state.wheels = {"rim a"};
    state.setting_files = {game::SettingFile{}};
    state.machine_records.time_400 = 12.5;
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
    game::load_from_text(game::save_to_text(state));
}

std::vector<Bytes> career_saves(const Disc&) {
    return {to_bytes(game::save_to_text(busy_career()))};
}

const Registration kReaders({
    {"career_save", read_career_save, career_saves},
});

}  // namespace
}  // namespace trov::fuzz
