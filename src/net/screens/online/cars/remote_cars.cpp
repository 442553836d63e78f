/*
 * Works out the first reason that keeps this machine from racing the others' cars, as a sentence
 * for the screen; an empty string means there is none. The helpers fetch a car's encoded record
 * from the session and pass it to the caller's car_here, stopping at the first car that fails.
 * Nothing is stored, so a call reflects the session as it stands and can be repeated while records
 * arrive.
 */
#include "net/screens/online/cars/remote_cars.h"

#include "core/text/strings.h"
#include "game/online/digest/online_car_here.h"
#include "net/session/session.h"

namespace trov {
namespace {

/// The state's words and, when the answer gave one, its reason.
std::string here_words(const Here& here) {
    std::string words = game::car_here_text(here.value);
    if (!here.text.empty()) {
        words += ": " + here.text;
    }
    return words;
}

/// A player without a record would race a car nobody has checked, so it holds everyone up.
std::string player_problem(const RemoteCars& cars, const net::Player& player) {
    const Bytes* record = cars.session.car_info(player.id);
    if (!record) {
        return strprintf("Waiting for %s's car", player.name.c_str());
    }
    const Here& here = cars.car_here(*record);
    if (!keeps_car_out(here.value)) {
        return {};
    }
    return player.name + "'s car " + here_words(here);
}

std::string players_problem(const RemoteCars& cars) {
    for (const net::Player& player : cars.session.roster()) {
        if (player.id == cars.session.self_id()) {
            continue;
        }
        std::string problem = player_problem(cars, player);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string cpu_cars_problem(const RemoteCars& cars) {
    const std::size_t count = cars.session.settings().cpu_cars.size();
    for (std::size_t k = 1; k <= count; ++k) {
        // k counts from 1 because the message shows it, so the second car (k = 2) is looked up at
        // kFirstCpuId + 1.
        const auto id = static_cast<std::uint8_t>(net::kFirstCpuId + k - 1);
        const Bytes* record = cars.session.car_info(id);
        if (!record) {
            return "Waiting for the host's CPU cars";
        }
        const Here& here = cars.car_here(*record);
        if (keeps_car_out(here.value)) {
            return strprintf("CPU car %zu ", k) + here_words(here);
        }
    }
    return {};
}

}  // namespace

std::string remote_car_problem(const RemoteCars& cars) {
    if (!cars.disc_problem.empty()) {
        return std::string(cars.disc_problem);
    }
    std::string problem = players_problem(cars);
    // The host leaves here even when the players are fine: it wrote the CPU cars' records itself,
    // from its own car list.
    if (!problem.empty() || cars.session.hosting()) {
        return problem;
    }
    return cpu_cars_problem(cars);
}

}  // namespace trov
