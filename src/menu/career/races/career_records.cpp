/*
 * Offers a finished run's time or value to the running career's record lists and asks for a name
 * when it takes a place. The add functions pass the place they get through queued, which puts a
 * name entry page among the menu's shows for a place of 0 or more and hands the place on. Without
 * a session they answer -1 and record nothing.
 */
#include "menu/career/races/career_records.h"

#include "game/career/zv_mode.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/page_names.h"

namespace trov::game {
namespace {

constexpr std::size_t kLicenseRecords = 6;

ZvModeSession* session() {
    return zv_menu::menu_state().session.get();
}

std::int32_t queued(const std::string& key, std::int32_t place) {
    if (place >= 0) {
        zv_menu::queue_name_entry(key, place);
    }
    return place;
}

/// The car a licence test is driven in: its rules' first car when the database has it.
std::string license_record_car(const ZvMode& mode, const std::string& event) {
    // The first label of the pool is a variant, which is looked up to get its car. Without rules,
    // pool or variant, the event code stands in for the car.
    const std::optional<EventRules> rules = mode.entry.rules(event);
    if (rules && !rules->pool.empty()) {
        if (const data::CarVariant* variant = mode.data->variant(rules->pool.front())) {
            return variant->car;
        }
    }
    return event;
}

}  // namespace

std::int32_t add_license_record(const std::string& event, double time) {
    ZvModeSession* running = session();
    // Written as a negation so that a NaN time is refused along with zero and negative ones.
    if (!(time > 0) || !running) {
        return -1;
    }
    const std::string key = "lic:" + event;
    const std::string car = license_record_car(running->mode, event);
    return queued(key, running->mode.records.add_record(key, time, car, true, kLicenseRecords));
}

std::int32_t add_course_time_trial_record(const std::string& course, double time,
                                          const std::string& car) {
    ZvModeSession* running = session();
    if (!running) {
        return -1;
    }
    // The prefix belongs to the name entry's key only; the record call takes the bare course. The
    // machine test below does the same with its own prefix.
    return queued("ct:" + course,
                  running->mode.records.record_course_time_trial(course, time, car));
}

std::int32_t add_machine_test_record(const std::string& test, double value) {
    ZvModeSession* running = session();
    if (!running) {
        return -1;
    }
    const GameState& state = running->mode.state;
    const bool rides =
        state.ride >= 0 && static_cast<std::size_t>(state.ride) < state.garage.size();
    // Without a ridden car the value is still offered, with an empty car code.
    const std::string car = rides ? state.garage[static_cast<std::size_t>(state.ride)].code : "";
    return queued("mt:" + test, running->mode.records.record_machine_test(test, value, car));
}

}  // namespace trov::game

namespace trov::game::zv_menu {

void queue_name_entry(const std::string& key, std::int32_t row) {
    Show show;
    show.control = "name_entry";
    show.page = menu::page::kNameEntry;
    show.entry_key = key;
    show.entry_row = row;
    // Appended at the end, so pages already waiting stay ahead. on_result measures this list to
    // place a race's prize page.
    menu_state().shows.push_back(std::move(show));
}

}  // namespace trov::game::zv_menu
