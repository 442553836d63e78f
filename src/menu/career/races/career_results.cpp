/*
 * Books a finished run into the career and queues the pages that present it. on_result wraps the
 * session and the result in a Booking, and book applies engine wear and dirt, then branches by
 * action to a race or a licence test. Both weigh the posted run against the pending ones taken
 * from the session, so a retried event is booked once with its better outcome. The resulting Award
 * decides which movies and pages the queue functions add to the menu state. The career is saved
 * last, when all of this is booked.
 */
#include "menu/career/races/career_results.h"

#include <algorithm>
#include <charconv>

#include "core/log/log.h"
#include "core/process/environment.h"
#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/state/license_names.h"
#include "menu/career/career_log.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/races/career_races.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::GameResult;

// Upper limit of the dirt a run can leave on the car: a result of 0.95 is booked as 0.8.
constexpr float kMostDirt = 0.8f;
constexpr std::int32_t kTrophyLength = 360;
// Highest trophy number accepted from the environment variable, so "12" is held to 9.
constexpr int kLastTrophy = 9;

// The state of one booking, passed through all steps. It borrows the session and the result, so it
// must not outlive the on_result call that made it. The place counts from 0, with -1 for none, and
// the award keeps its defaults unless a race or a licence test is booked.
struct Booking {
    ZvModeSession& session;
    const GameResult& result;
    std::string key;
    std::int32_t place = -1;
    Award award;
    /// The place booked is that of an earlier run, whose prize page the race screen showed.
    bool prize_shown = false;
    std::vector<std::string> notes;

    ZvMode& mode() const { return session.mode; }
    GameState& state() const { return session.mode.state; }
};

// Gives write access to the ridden car, for its dirt; null when the ride index names no car in the
// garage.
GarageCar* ridden(GameState& state) {
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

void book_dirt(Booking& b) {
    const GameResult& result = b.result;
    // A negative dirt leaves the car's value alone, and so do demo and preview runs.
    if (result.dirt < 0 || result.action == "attract_demo" || result.action == "go_preview") {
        return;
    }
    if (GarageCar* car = ridden(b.state())) {
        car->condition.dirt = std::min(static_cast<float>(result.dirt), kMostDirt);
    }
}

void abandon(Booking& b) {
    if (b.state().championship.in_progress()) {
        b.notes.push_back("championship abandoned");
        // A fresh Championship drops the rounds, points, opponents and paints together.
        b.state().championship = Championship{};
    }
}

/// A round run again: every run of it the player finished showed its points, and the race
/// screen saved it ahead of this booking, so a retry that ended worse, or was left, books the
/// better run that was shown, once.
void book_round(Booking& b) {
    Championship& championship = b.state().championship;
    const GameResult& result = b.result;
    // Keeps the opponents' paints from a result that has one for each opponent. Once the counts
    // agree they are not replaced, so prepare_championship_round uses the same paints in the later
    // rounds.
    if (championship.opponent_paints.size() != championship.opponent_cars.size() &&
        result.car_values.size() == championship.opponent_cars.size()) {
        championship.opponent_paints = result.car_values;
    }
    // Taken before the branch, so this happens for a round that was not started too; there the
    // championship is abandoned and none of these runs is booked.
    const std::vector<PendingRun> runs = b.session.take_pending_runs(PendingRun::round, b.key);
    if (!result.started) {
        abandon(b);
    } else {
        RoundRun posted{.place = b.place};
        // Standings number the cars from 0 and the booked order from 1: 0, 3, 1 becomes 1, 4, 2.
        for (const int car : result.standings) {
            posted.order.push_back(car + 1);
        }
        RoundRun round = round_to_book(runs, b.key, std::move(posted));
        // The place follows the run that was chosen, because book_race takes its note and prize
        // page from it.
        b.place = round.place;
        b.award = b.mode().results.record_round(b.place, std::move(round.order));
        if (b.award.season_over) {
            b.notes.push_back(b.award.champion ? "Champion! bonus " + cr(b.award.bonus)
                                               : "championship lost on points, " +
                                                     ordinal(b.award.standing) + " in the end");
        }
        // The round above stays booked with its money; only the rest of the championship is given
        // up. If that round ended it, abandon finds nothing in progress and adds no note.
        if (result.skip_round) {
            abandon(b);
        }
    }
    // Read after the round was recorded or the championship abandoned, so next_request starts
    // another round only when one is left.
    menu_state().next_round = b.state().championship.in_progress();
}

/// A race outside a championship. Every run the player finished was shown with its result and
/// prize, and the race screen saved it ahead of this booking: a retry that ended worse, or was
/// left, books the better run that was shown, once.
void book_plain_race(Booking& b) {
    const std::vector<PendingRun> runs = b.session.take_pending_runs(PendingRun::race, b.key);
    // A better pending run is booked even if the last retry was never started. Without one, a race
    // that was not started records nothing, while one that was started but not finished is
    // recorded with place -1.
    if (const std::optional<PendingRun> better =
            better_pending_run(runs, b.place, &PendingRun::place)) {
        b.place = better->place;
        b.prize_shown = true;
    } else if (!b.result.started) {
        return;
    }
    b.award = b.mode().results.record_race(b.key, b.place);
}

// The prize_slot is the length the show list had before booking began, and is where the prize page
// goes.
void book_race(Booking& b, std::size_t prize_slot) {
    if (b.state().championship.in_progress()) {
        book_round(b);
    } else {
        book_plain_race(b);
    }
    if (b.place < 0) {
        return;
    }
    std::string note = "finished " + std::to_string(b.place + 1);
    if (b.award.money != 0) {
        note += ": " + cr(b.award.money);
    }
    b.notes.push_back(note);
    // The money includes the bonus, which has its own page. With 50000 in all and a bonus of 40000
    // the prize page shows 10000; when both are equal there is no page.
    if (b.award.money <= b.award.bonus || b.result.prize_queued || b.prize_shown) {
        return;
    }
    if (std::optional<Show> show =
            race_prize_show(b.mode(), b.key, b.place, b.award.money - b.award.bonus)) {
        // The championship's bonus is booked with the round and counted on the trophy page.
        show->paid_later = b.award.bonus;
        std::vector<Show>& shows = menu_state().shows;
        // Goes ahead of pages queued since the slot was measured. The minimum keeps the position
        // within the list, since inserting past the end is undefined.
        shows.insert(
            shows.begin() + static_cast<std::ptrdiff_t>(std::min(prize_slot, shows.size())),
            std::move(*show));
    }
}

/// The medal that the posted run earned, as the race judged it; -1 for none.
std::int32_t posted_medal(const Booking& b) {
    const GameResult& result = b.result;
    // A medal below kNoMedal means that the race passed no judgement, so the career judges by
    // finish and time.
    if (result.medal < GameResult::kNoMedal) {
        return b.mode().licenses.judge(result.code, result.finished, result.time);
    }
    // The race's medal stands even when the career's own judgement differs; the difference is only
    // logged.
    const std::int32_t judged = b.mode().licenses.judge(result.code, result.finished, result.time);
    if (judged != result.medal) {
        log_message(LogLevel::warning,
                    "vi vedu: license %s: race judged %d, VI vedu %d (time %.3f)",
                    result.code.c_str(), result.medal, judged, result.time);
    }
    return result.medal;
}

/// The best of the test's runs: the best medal, with the shortest time that earned one. Every run
/// was shown with its medal and time, and the race screen saved those that earned one ahead of
/// this booking, so a retry that ends worse, or is left, takes back none of them.
PendingRun best_license_run(const PendingRun& posted, const std::vector<PendingRun>& pending) {
    // Medal and time are compared separately, and a lower medal number is better. Posted medal 2
    // in 61.0 s with a pending medal 1 in 60.2 s gives medal 1 and 60.2. A negative value in the
    // best run counts as not set, so the first pending medal and its time replace it.
    PendingRun best = posted;
    for (const PendingRun& run : pending) {
        if (run.medal < 0) {
            continue;
        }
        if (best.medal < 0 || run.medal < best.medal) {
            best.medal = run.medal;
        }
        if (best.time < 0 || run.time < best.time) {
            best.time = run.time;
        }
    }
    return best;
}

/// Books the test once, with the best of its runs, so that what the medal earns (the licence and
/// its prizes) is handed out once.
void book_license(Booking& b) {
    const GameResult& result = b.result;
    PendingRun posted{.kind = PendingRun::license, .code = result.code, .medal = posted_medal(b)};
    // A run without a medal gets no time, however fast it was; otherwise its time could beat that
    // of a run that did earn one.
    posted.time = posted.medal >= 0 ? result.time : -1.0;
    const PendingRun best =
        best_license_run(posted, b.session.take_pending_runs(PendingRun::license, result.code));
    b.award = b.mode().licenses.record_license_medal(best.code, best.medal, best.time);
    b.notes.push_back(std::string("license test: ") +
                      medal_name(static_cast<Medal>(b.award.medal)));
    b.notes.insert(b.notes.end(), b.award.notices.begin(), b.award.notices.end());
}

void queue_endings(Booking& b) {
    GameState& state = b.state();
    std::vector<std::string>& movies = menu_state().movies;
    // The flag is set as the movie is queued, so a later booking does not queue it again, although
    // the league stays complete.
    if (!state.short_ending_seen && b.mode().results.league_complete("beginner")) {
        state.short_ending_seen = true;
        movies.push_back("stream/ending_short_full.pss");
    }
    if (!state.long_ending_seen &&
        (b.mode().results.league_complete("amateur") || b.mode().results.league_complete("pro"))) {
        state.long_ending_seen = true;
        movies.push_back("stream/ending_long_full.pss");
    }
}

void queue_license_card(Booking& b) {
    // The index is cast without a check, so the code must name a licence; book calls this only
    // when the award reports a licence obtained.
    const auto licence = static_cast<License>(game::license_index_of(b.result.code));
    const std::string id = license_menu_id(licence);
    Show show;
    show.control = menu::page::kLicenceGet;
    show.page = menu::page::kLicenceGet;
    show.layers = {id + "_mess0"};
    show.model = "menu/lic_" + id + ".prm";
    menu_state().shows.push_back(std::move(show));
}

/// TROV_ZVMODE_FAKE_TROPHY: "trophy" or "trophy:money".
struct FakeTrophy {
    bool set = false;
    int trophy = 0;
    std::optional<std::int64_t> money;
};

// "3:5000" gives trophy 3 with 5000, and "3" alone leaves the money unset. Text after the colon
// that is no number gives 0, because from_chars then leaves the value as it was. An unset or empty
// variable gives set = false.
FakeTrophy fake_trophy() {
    FakeTrophy fake;
    const std::optional<std::string> value = env("TROV_ZVMODE_FAKE_TROPHY");
    if (!value || value->empty()) {
        return fake;
    }
    fake.set = true;
    fake.trophy = std::clamp(leading_int(*value), 0, kLastTrophy);
    if (const std::size_t colon = value->find(':'); colon != std::string::npos) {
        std::int64_t money = 0;
        const char* first = value->data() + colon + 1;
        std::from_chars(first, value->data() + value->size(), money);
        fake.money = money;
    }
    return fake;
}

void queue_trophy(const Booking& b) {
    const FakeTrophy fake = fake_trophy();
    int trophy = 0;
    std::int64_t money = b.award.bonus;
    if (b.award.champion) {
        // A title whose award names no trophy falls back to the variable's number, which is 0 when
        // the variable is not set.
        trophy = b.award.trophy >= 0 ? b.award.trophy : fake.trophy;
    } else if (fake.set && b.result.action == "go_race" && b.place == 0) {
        trophy = fake.trophy;
        money = fake.money.value_or(b.award.bonus);
    } else {
        return;
    }
    Show show;
    show.control = menu::page::kTrophyGet;
    show.page = menu::page::kTrophyGet;
    show.layers = {"mess0"};
    // Two digits, so trophy 3 gives "menu/champ_03.prm".
    show.model = strprintf("menu/champ_%02d.prm", trophy);
    // True only for a real title, whose bonus was already booked by record_round.
    show.credited = b.award.champion;
    show.money = money;
    show.count_up.delay = kTrophyLength;
    menu_state().shows.push_back(std::move(show));
}

/// A championship whose title went to another: the page that tells the player where they ended
/// on points. A won one is told by its trophy.
void queue_championship_over(const Booking& b) {
    if (!b.award.season_over || b.award.champion) {
        return;
    }
    Show show;
    show.control = menu::page::kChampionshipOver;
    show.page = menu::page::kChampionshipOver;
    show.layers = {"mess0", "mess1"};
    show.rank_text = ordinal(b.award.standing);
    menu_state().shows.push_back(std::move(show));
}

// Shows a car the garage already holds. The index k is the car's place in the award, used to find
// the roll it was drawn from.
void queue_prize_car(const Booking& b, std::size_t k, const GarageCar& car) {
    Show show;
    show.control = menu::page::kCarGet;
    show.page = menu::page::kCarGet;
    show.message = prize_reason_message(car.origin);
    show.car_label = car.code;
    show.car_paint = car.color;
    const std::vector<PrizeRoll>& rolls = b.mode().prizes.prize_rolls;
    // The name check guards against rolls that do not line up with the award's cars. Without a
    // match the page offers just the car itself, in its own paint.
    if (k < rolls.size() && rolls[k].name == car.origin) {
        for (const PrizeCar& candidate : rolls[k].cars) {
            show.cars.push_back(candidate.label);
        }
        show.paints = rolls[k].paints;
        show.chosen = rolls[k].pick;
    } else {
        show.cars = {car.code};
        show.paints = {car.color};
    }
    menu_state().shows.push_back(std::move(show));
}

void queue_prize_cars(Booking& b) {
    const std::vector<GarageCar>& garage = b.state().garage;
    for (std::size_t k = 0; k < b.award.prize_cars.size(); ++k) {
        const std::int32_t index = b.award.prize_cars[k];
        // Skips an index that names no car in the garage. k still advances, so the later cars keep
        // their own rolls.
        if (index < 0 || static_cast<std::size_t>(index) >= garage.size()) {
            continue;
        }
        const GarageCar& car = garage[static_cast<std::size_t>(index)];
        b.notes.push_back("prize car: " + car_name(b.mode(), car.code));
        queue_prize_car(b, k, car);
    }
    if (b.mode().prizes.prizes_skipped > 0) {
        // Reset as the page is queued: three skipped prizes make one page, and the next booking
        // does not repeat it.
        b.mode().prizes.prizes_skipped = 0;
        Show show;
        show.control = menu::page::kNoCarGet;
        show.page = menu::page::kNoCarGet;
        menu_state().shows.push_back(std::move(show));
    }
}

// The booking comes before the queue functions, as they read the award it fills in. Their order
// sets the order of the pages: licence card, trophy, lost championship, then prize cars.
void book(Booking& b, std::size_t prize_slot) {
    apply_condition(b.mode(), b.result);
    book_dirt(b);
    // Positions count from 1 and places from 0: position 3 gives place 2. Position 0, a negative
    // one or an unfinished run gives -1.
    b.place = b.result.finished ? std::max(b.result.position, 0) - 1 : -1;
    if (b.result.action == "go_race") {
        book_race(b, prize_slot);
    } else if (b.result.action == "go_license") {
        book_license(b);
    }
    if (b.award.prizes_given) {
        queue_endings(b);
    }
    if (b.award.license_obtained) {
        queue_license_card(b);
    }
    queue_trophy(b);
    queue_championship_over(b);
    queue_prize_cars(b);
}

}  // namespace

std::string prize_reason_message(const std::string& reason) {
    constexpr const char* kLicenceNames[] = {"b", "a", "ib", "ia", "s", "r"};
    // The limit of 6 matches the name table, so a higher licence index falls through to the tests
    // below.
    if (const std::int32_t licence = game::license_index_of(reason); licence >= 0 && licence < 6) {
        return std::string("license_") + kLicenceNames[licence] + "_all_gold";
    }
    // Must come before the prefix test, which would return this reason unshortened.
    if (reason == "zvmode_amateur_complete") {
        return "zvmode_ama_complete";
    }
    if (reason.starts_with("zvmode_")) {
        return reason;
    }
    if (reason == "achieve_half") {
        return "achieve50";
    }
    if (reason == "achieve_3_quoter") {
        return "achieve75";
    }
    if (reason == "achieve_complete") {
        return "achieve100";
    }
    // The E test precedes the suffix tests, so an E code ending in "_0000" is still an endurance
    // win.
    if (reason.starts_with("E")) {
        return "enduro_win";
    }
    // An X code counts as a single race unless it ends in "_0500", which falls through to the
    // championship message. Any other code counts as a single race only with the ending "_0000".
    if ((reason.starts_with("X") && !reason.ends_with("_0500")) || reason.ends_with("_0000")) {
        return "solo_race_clear";
    }
    return "championship_win";
}

std::vector<std::string> on_result(const GameResult& result) {
    MenuState& menus = menu_state();
    // Cleared before anything else, so a result that books no round, or comes without a session,
    // cannot leave an earlier round's flag standing.
    menus.next_round = false;
    const std::size_t prize_slot = menus.shows.size();
    ZvModeSession* session = menus.session.get();
    if (!session) {
        return {};
    }
    Booking booking{*session, result,
                    result.record_code.empty() ? result.code : result.record_code};
    book(booking, prize_slot);
    // Saves after every step of the booking, and gets the notes before they are written to the
    // log.
    session->autosave(&booking.notes);
    return to_log_file(booking.notes);
}

}  // namespace trov::game::zv_menu
