/*
 * Sits between the arcade menu pages and the running career session. Before a race, carousel
 * entries such as "hg0" are filtered, described or closed off here, and the chosen request is
 * completed for its car; afterwards the result is booked into the career, saved, and followed by a
 * trophy or a name entry. Entries stay plain strings and are resolved again on each call, so they
 * depend on the garages as they stand. While Vexlin is active, results and entry lists go to its
 * own functions, and the closing and preparing steps do nothing.
 */
#include "menu/career/races/career_arcade.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/release/units.h"
#include "game/career/zv_mode.h"
#include "game/figures/power_figures.h"
#include "game/paints/car_colors.h"
#include "game/paints/paint_registry.h"
#include "game/shop/goods.h"
#include "game/state/career_texts.h"
#include "game/vexlin/vexlin_races.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/pages/menu_texts.h"
#include "menu/career/races/arcade_cars.h"
#include "menu/career/races/career_races.h"
#include "menu/career/races/career_records.h"
#include "menu/career/vexlin/vexlin_results.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "sim/spec/car_spec.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::GameRequest;
using menu::flow::GameResult;

constexpr const char* kCompulsoryClass = "CLASS_COMPULSORY";
// The rewriting functions index the code up to position 7, so arcade_prepare calls them only for
// codes of exactly this length.
constexpr std::size_t kArcadeCodeLength = 8;
constexpr float kNeutralGauge = 0.7f;
constexpr float kFullSpeedKmh = 350;
constexpr float kDriverKg = 120;
// Includes the driver because arcade_band takes 120 kg off again: a car without a spec is banded
// as 1000 kg, which at 200 PS makes 5 kg per PS.
constexpr float kUnknownMassKg = 1000 + kDriverKg;
constexpr double kMetresPerMile = 1609.344;

ZvModeSession* running() {
    return menu_state().session.get();
}

/// The allowed values that occur among the entries, in the allowed order; the entries stay as
/// they are when none does.
void filter_by(std::vector<std::string>& entries, const std::vector<std::string>& allowed) {
    std::vector<std::string> kept;
    for (const std::string& value : allowed) {
        // The second search drops repeats in the allowed list, such as two class cars that share
        // one picture.
        if (std::ranges::find(entries, value) != entries.end() &&
            std::ranges::find(kept, value) == kept.end()) {
            kept.push_back(value);
        }
    }
    if (!kept.empty()) {
        entries = std::move(kept);
    }
}

// Picks the course list that arcade_entries filters by; a mode other than the two named here gets
// the single race list.
std::string course_group(const std::string& mode) {
    if (mode == "time_attack") {
        return "TIME_ATTACK";
    }
    return mode == "two_player_battle" ? "TWO_PLAYER" : "SINGLE_RACE";
}

// The number is the car's position in the garage, which arcade_garage_car reads back: two cars
// give "hg0" and "hg1". Null rules, as when there is no trade partner, give an empty list.
std::vector<std::string> garage_entries(const char* prefix, const ZvMode* rules) {
    std::vector<std::string> entries;
    if (!rules) {
        return entries;
    }
    for (std::size_t i = 0; i < rules->state.garage.size(); ++i) {
        entries.push_back(prefix + std::to_string(i));
    }
    return entries;
}

// Disc cars are matched by picture name, while mod cars are added by label, which arcade_entry_car
// can look up as a car code.
void class_cars(const ZvMode& mode, const std::string& choice, std::vector<std::string>& entries) {
    std::vector<std::string> images;
    std::vector<std::string> mod_cars;
    for (const ZvData::ArcadeCar* car : mode.arcade.arcade_cars(choice)) {
        images.push_back(car->image());
        if (mode.data->mod_car(car->label)) {
            mod_cars.push_back(car->label);
        }
    }
    // This must come before the mod cars are appended, since it would drop a label that is not
    // also one of the pictures. When no picture matches, the page's list stays and the mod cars
    // still follow it.
    filter_by(entries, images);
    // A mod car that its page already lists, as the class kept it, is not listed twice.
    for (const std::string& car : mod_cars) {
        if (std::ranges::find(entries, car) == entries.end()) {
            entries.push_back(car);
        }
    }
}

// The ownership bit of the front dirt tires alone decides.
bool owns_dirt_tires(const GarageCar& car) {
    return car.owned.test(static_cast<std::size_t>(kDirtFrontTires));
}

/// The class letter, surface and step of an arcade code rewritten for a garage car.
void rewrite_for_garage_car(GameRequest& request, const ZvMode& mode, const GarageCar& car) {
    // Only positions 2, 3 and 7 change, so the rest of the event's code, the difficulty letter at
    // position 1 included, is kept. A car in band B, step 2, on tarmac gets 'B', 'T' and '2'
    // there.
    std::string& code = request.code;
    // On dirt the power makes no difference: every garage car races class A, step 1.
    if (mode.arcade.arcade_course_dirt(request.course)) {
        code[2] = 'A';
        code[3] = 'D';
        code[7] = '1';
        return;
    }
    const std::optional<sim::CarSpec> spec = mode.dealer.car_spec(car, nullptr);
    const ArcadeBand band =
        arcade_band(spec ? spec->mass : kUnknownMassKg, mode.dealer.power_ps(car));
    code[2] = band.letter;
    code[3] = 'T';
    code[7] = static_cast<char>('0' + band.step);
}

/// A mod car races the step of its class that its power gave it, when the race is on tarmac.
void rewrite_for_mod_car(GameRequest& request, const data::ModCar& car) {
    // The class letter stays as chosen. Variant 0 becomes '1' and variant 1 becomes '2'; the clamp
    // keeps other values to those two digits, so 5 also gives '2'.
    std::string& code = request.code;
    if (code[3] == 'T') {
        code[7] = static_cast<char>('1' + std::clamp(car.race_variant, 0, 1));
    }
}

// A failed save is only logged; the caller is not told and carries on.
void save_after_arcade_race() {
    ZvModeSession* session = running();
    if (!session || !saving_enabled()) {
        return;
    }
    std::string error;
    if (!session->save(&error)) {
        log_message(LogLevel::warning, "vi vedu: save failed: %s", error.c_str());
    }
}

/// Books the race's posted result, or the better run that the race screen saved ahead of it: the
/// posted result is only the last run's, and a retry that ended worse, or was left, takes back
/// nothing shown. A pending run's trophy was shown after it. False when nothing was placed.
bool book_single_race(ZvModeSession& session, const GameResult& result) {
    // Positions count from 1 and places from 0, so a win is place 0. An unfinished race or a
    // position below 1 becomes -1, which stands for no place.
    const std::int32_t posted = result.finished && result.position >= 1 ? result.position - 1 : -1;
    const std::vector<PendingRun> runs =
        session.take_pending_runs(PendingRun::single_race, result.code);
    const std::optional<PendingRun> better = better_pending_run(runs, posted, &PendingRun::place);
    const std::int32_t place = better ? better->place : posted;
    if (place < 0) {
        return false;
    }
    // The course has to come from the same run as the place, so both switch to the pending run
    // together.
    const ArcadeOutcome outcome = session.mode.arcade.arcade_single_race(
        result.code, better ? better->course : result.course, place);
    // A show is queued only for a win by the posted run itself, and not when the result says its
    // prize is already queued. If the posted run came third and a pending one won, the win is
    // booked here without another show.
    if (place == 0 && !better && !result.prize_queued) {
        if (std::optional<Show> show = arcade_trophy_show(result.code)) {
            menu_state().shows.push_back(std::move(*show));
        }
    }
    if (outcome.levels_opened > 0) {
        log_message(LogLevel::info, "arcade: course level %d", session.mode.state.arcade_level);
    }
    for (const std::int32_t level : outcome.car_levels_opened) {
        log_message(LogLevel::info, "arcade: cars of level %d unlocked", level);
    }
    return true;
}

// arcade_entry_car finds the session by itself, so the one passed in must be the running one;
// otherwise the entry and the database would belong to different careers.
const data::Car* entry_database_car(const ZvModeSession& session, const std::string& entry) {
    return session.mode.data->car(arcade_entry_car(entry));
}

// Builds the spec from the car code alone. For a garage entry this means the model's spec, without
// the parts or settings of that particular car.
std::optional<sim::CarSpec> entry_spec(const ZvModeSession& session, const std::string& entry) {
    const std::string label = arcade_entry_car(entry);
    if (label.empty()) {
        return std::nullopt;
    }
    return sim::build_car_spec(*session.mode.data, label);
}

/// After a disc car's own colours, the custom paints of its paint key, while the paint set still
/// counts the car's own as the list does.
void add_custom_paints(const ZvData& data, const std::string& label,
                       std::vector<std::pair<std::string, std::uint32_t>>& colors) {
    const data::Car* car = data.car(label);
    if (!car) {
        return;
    }
    // Holding the shared pointer keeps this set of paints alive while the loop below reads from
    // it.
    const std::shared_ptr<const race::CustomPaints> paints = race::custom_paints();
    const std::string key = race::paint_key(data, label, data.model_of(*car));
    // If the paint set counts six disc colours and the list holds five, for instance because one
    // had no id, no custom paint is added.
    if (paints->disc_count(key) != colors.size()) {
        return;
    }
    for (const race::CustomPaint& paint : paints->of(key)) {
        if (!paint.name.empty()) {
            colors.emplace_back(paint.name, paint.color);
        }
    }
}

std::string mm(std::uint16_t value) {
    return std::to_string(value) + "mm";
}

// A speed unit that has been set wins; without one, the units of the career data decide. Course
// lengths follow the same choice.
bool miles_shown(const ZvData& data) {
    return speed_unit().value_or(data.units.miles);
}

// Looks through every course group, and the last one that lists the course gives its length in
// metres. An unknown course and a length of 0 both show dashes. 5000 m reads "3.107miles" or
// "5000m", and 900 m is padded to " 900m".
std::string course_length_text(const ZvData& data, const std::string& course) {
    std::int32_t length = 0;
    for (const auto& [group, courses] : data.arcade_courses) {
        for (const ZvData::ArcadeCourse& each : courses) {
            if (each.code == course) {
                length = each.value;
            }
        }
    }
    if (length == 0) {
        return "----";
    }
    if (miles_shown(data)) {
        return strprintf("%.3fmiles", static_cast<double>(length) / kMetresPerMile);
    }
    return strprintf("%4um", static_cast<unsigned>(length));
}

TextPairs course_parts(const ZvMode& mode, const std::string& course) {
    TextPairs parts;
    const std::int32_t level = mode.arcade.arcade_course_level(course);
    // Levels 0 to 5 become "area_a" to "area_f"; a course with another level gets no area item.
    if (level >= 0 && level <= 5) {
        parts.emplace_back(std::string("area_") + static_cast<char>('a' + level), "");
    }
    parts.emplace_back(mode.arcade.arcade_course_dirt(course) ? "dirt" : "tarmac", "");
    parts.emplace_back("total_length", "");
    parts.emplace_back("length", course_length_text(*mode.data, course));
    return parts;
}

// Gives the name of the page item for the drive: "4WD" becomes "four_wd", while "FR" only becomes
// "fr".
std::string drive_label(std::string drive) {
    drive = to_lower(drive);
    return drive == "4wd" ? "four_wd" : drive;
}

// Power comes from the first source that has it: the garage car's own peak, then the database
// figures, then a peak worked out from the model's spec. If none has it, the text stays empty,
// whereas a missing torque shows dashes.
TextPairs car_parts(const ZvModeSession& session, const std::string& entry) {
    const ZvMode& mode = session.mode;
    const data::Car* car = entry_database_car(session, entry);
    if (!car) {
        return {};
    }
    const data::CarSummary summary = mode.data->summarize(*car);
    const GarageCar* garage = arcade_garage_car(entry);
    std::string power;
    if (garage) {
        const PowerPeak peak = mode.dealer.power_peak(*garage);
        power = mode.dealer.power_text(peak.power_ps, "") + "/" + std::to_string(peak.power_rpm) +
                "rpm";
    } else if (summary.power_ps > 0) {
        // The database holds the engine speed as text, so it is appended as it stands, without the
        // "rpm" that the computed figures need.
        power = mode.dealer.power_text(summary.power_ps, "") + "/" + summary.power_rpm;
    } else if (const std::optional<sim::CarSpec> spec = entry_spec(session, entry)) {
        const PowerPeak peak = spec_power_peak(*spec, 1.0f);
        power = mode.dealer.power_text(peak.power_ps, "") + "/" + std::to_string(peak.power_rpm) +
                "rpm";
    }
    const std::size_t engine = data::index_of(data::TableId::engine);
    // A garage car's torque follows the engine now fitted to it, and other cars use their database
    // engine.
    const std::uint64_t engine_id = garage ? garage->parts[engine] : car->parts[engine];
    std::string torque = catalog_torque_text(*mode.data, engine_id, mode.data->units);
    return {
        {drive_label(summary.drive), ""},
        {"ps", power},
        {"kgm", torque.empty() ? "----" : torque},
    };
}

std::string time_text(const std::vector<double>& times, std::size_t i) {
    if (i >= times.size()) {
        return "--:--:--";
    }
    // Rounding rather than truncating keeps a time such as 61.001 s at 61001 ms even when its
    // double lies just below that value.
    return format_time_ms(static_cast<std::uint32_t>(std::lround(times[i] * 1000)));
}

TextPairs compulsory_parts(const ZvModeSession& session, const std::string& code) {
    const ZvMode& mode = session.mode;
    const std::int32_t index = game::time_trial_index(code);
    if (index < 0) {
        return {};
    }
    // Ranking keys count time trials from 1 with two digits, so index 4 gives "at:AT050001".
    const std::string key = "at:" + strprintf("AT%02d0001", index + 1);
    std::vector<double> times;
    // A ranking in the career replaces the default times as a whole. If it has only two entries,
    // the third row shows dashes and not a default time.
    if (const auto found = mode.state.rankings.find(key); found != mode.state.rankings.end()) {
        for (const RankEntry& entry : found->second) {
            times.push_back(entry.time);
        }
    } else {
        times = mode.records.time_trial_defaults(code);
    }
    TextPairs parts = {
        {"first_time", time_text(times, 0)},
        {"second_time", time_text(times, 1)},
        {"third_time", time_text(times, 2)},
    };
    if (const std::optional<sim::CarSpec> spec = entry_spec(session, code)) {
        parts.emplace_back("power_value", mode.dealer.power_text(spec_power_ps(*spec, 1.0f), " "));
        // The spec's mass includes the driver, who is taken off for display: 1320 kg shows as
        // "1200 KG".
        parts.emplace_back("weight_value",
                           strprintf("%d KG", static_cast<int>(spec->mass - kDriverKg)));
    }
    return parts;
}

/// A time trial's page hands on the time trial chosen where a course would stand: the race is
/// that event, with its course, its one lap and its records.
void take_time_trial_event(GameRequest& request) {
    // Only an empty code is filled in, so a request that already names its event keeps it. The
    // course field is left as it came.
    if (request.action == "time_trial" && request.code.empty() &&
        game::time_trial_index(request.course) >= 0) {
        request.code = request.course;
    }
}

}  // namespace

// The second character of the code gives the difficulty, so an 'N' there loads
// "race/a_normal_gold.prm". The model and the rank text are those of first place, so callers must
// ask only after a win. A shorter code or another letter gives no show.
std::optional<Show> arcade_trophy_show(const std::string& code) {
    if (code.size() < 2) {
        return std::nullopt;
    }
    const char* difficulty = nullptr;
    switch (code[1]) {
    case 'E':
        difficulty = "easy";
        break;
    case 'H':
        difficulty = "hard";
        break;
    case 'N':
        difficulty = "normal";
        break;
    case 'P':
        difficulty = "special";
        break;
    default:
        return std::nullopt;
    }
    Show show;
    show.control = show.page = menu::page::kArcadePrize;
    show.model = std::string("race/a_") + difficulty + "_gold.prm";
    show.rank_text = ordinal(0);
    return show;
}

void on_arcade_result(const GameResult& result) {
    ZvModeSession* session = running();
    if (!session) {
        return;
    }
    if (vexlin_active()) {
        vexlin_on_result(result);
        return;
    }
    // The condition is applied before the save below so that the save includes it.
    apply_condition(session->mode, result);
    const bool booked = result.action == "single_race" && book_single_race(*session, result);
    // The booking is tested separately because a better pending run can be booked even when the
    // posted run was not finished. Other modes save when the race was finished, or when it brought
    // a condition or a record.
    if (booked || result.finished || result.has_condition || result.record_set) {
        save_after_arcade_race();
    }
}

void arcade_entries(const std::string& page, const std::string& mode, const std::string& choice,
                    std::vector<std::string>& entries) {
    ZvModeSession* session = running();
    if (!session) {
        return;
    }
    const ZvMode& rules = session->mode;
    if (vexlin_active()) {
        vexlin_arcade_entries(*rules.data, rules.state.vexlin, page, mode, entries);
        return;
    }
    // A page or choice that none of these branches names keeps its entries, such as a class on the
    // two-player car page.
    if (page == menu::page::kSelectCourse) {
        filter_by(entries, rules.arcade.arcade_courses(course_group(mode)));
    } else if (page == menu::page::kSelectClass) {
        std::vector<std::string> allowed = {"class_c", "class_b",    "class_a",
                                            "class_s", "class_dirt", "home_garage"};
        if (mode != "single_race") {
            allowed.push_back("guest_garage");
        }
        // filter_by leaves a list alone when nothing in it is allowed, so a single race page
        // offering just "guest_garage" would keep it. Erasing first empties that list, and
        // filter_by then only sets the order and drops repeats.
        std::erase_if(entries, [&](const std::string& entry) {
            return std::ranges::find(allowed, entry) == allowed.end();
        });
        filter_by(entries, allowed);
    } else if ((page == menu::page::kSelectCar || page == menu::page::kSelectCar2p) &&
               (choice == "home_garage" || choice == "guest_garage")) {
        // Garage lists replace the page's entries outright, so an empty garage or an absent trade
        // partner leaves an empty carousel.
        entries = choice == "home_garage" ? garage_entries("hg", &rules)
                                          : garage_entries("gg", session->guest.get());
    } else if (page == menu::page::kSelectCar && choice.starts_with("class_")) {
        class_cars(rules, choice, entries);
    }
}

std::string arcade_disabled(const std::string& page, const std::string& course,
                            const std::string& choice) {
    ZvModeSession* session = running();
    if (!session || vexlin_active()) {
        return {};
    }
    const bool dirt = session->mode.arcade.arcade_course_dirt(course);
    // Garage cars are judged before the page is looked at, so this answer holds on every page: a
    // dirt course needs dirt tires, and tarmac is open to all of them.
    if (const GarageCar* car = arcade_garage_car(choice)) {
        return dirt && !owns_dirt_tires(*car) ? "disable_dirt_doc" : "";
    }
    if (page != menu::page::kSelectClass) {
        return {};
    }
    if (choice == "home_garage") {
        return session->mode.state.garage.empty() ? "disable_no_car_doc" : "";
    }
    if (choice == "guest_garage") {
        const bool none = !session->guest || session->guest->state.garage.empty();
        return none ? "disable_no_car_doc" : "";
    }
    // This has to stand before the "class_" test, which "class_dirt" would also match and which
    // gives the opposite answer for the surface.
    if (choice == "class_dirt") {
        return dirt ? "" : "disable_dirt_doc";
    }
    if (choice.starts_with("class_")) {
        return dirt ? "disable_road_doc" : "";
    }
    return {};
}

void arcade_prepare(GameRequest& request) {
    ZvModeSession* session = running();
    if (!session || vexlin_active()) {
        return;
    }
    const ZvMode& mode = session->mode;
    // Runs first so that the steps below see the event code in its place.
    take_time_trial_event(request);
    // Both pointers lead into the garages and are used until the end, so nothing in between may
    // add or remove garage cars. They are null for cars that are not in a garage.
    const GarageCar* car = arcade_garage_car(request.car);
    const GarageCar* second = arcade_garage_car(request.second.car);
    const bool single_race = request.action == "single_race";
    if (car && single_race && request.code.size() == kArcadeCodeLength) {
        rewrite_for_garage_car(request, mode, *car);
    }
    if (single_race) {
        request.expert_rules = active_expert_rules(mode.state);
    }
    fill_car(request, mode, car);
    fill_condition(request, mode, car);
    // Looked up only when the entry is no garage car, so at most one of the two rewrites touches
    // the code.
    const data::ModCar* mod_car = car ? nullptr : mode.data->mod_car(request.car);
    if (mod_car && single_race && request.code.size() == kArcadeCodeLength) {
        rewrite_for_mod_car(request, *mod_car);
    }
    fill_second_car(request, mode, second);
}

std::string arcade_image(const std::string& entry) {
    const GarageCar* car = running() ? arcade_garage_car(entry) : nullptr;
    return car ? car->code : std::string();
}

std::array<float, 3> arcade_gauges(const std::string& entry) {
    constexpr std::array<float, 3> kNeutral = {kNeutralGauge, kNeutralGauge, kNeutralGauge};
    const ZvModeSession* session = running();
    const std::optional<sim::CarSpec> spec = session ? entry_spec(*session, entry) : std::nullopt;
    if (!spec) {
        return kNeutral;
    }
    // The factor 3.6 turns metres per second into km/h, and the cast drops the fraction: 60.5 m/s
    // is 217.8, cut to 217, and 217 / 350 fills 0.62 of the gauge. From 350 km/h on the gauge is
    // full.
    int kmh = static_cast<int>(sim::showroom_top_speed(*spec) * 3.6f);
    if (kmh <= 0) {
        // A car without a usable top speed still shows a sliver of the gauge, 7 / 350 = 0.02.
        kmh = 7;
    }
    const float speed = std::min(static_cast<float>(kmh) / kFullSpeedKmh, 1.0f);
    return {kNeutralGauge, speed, kNeutralGauge};
}

// The sizes are the database figures of the model, for garage cars too.
TextPairs arcade_specs(const std::string& entry) {
    const ZvModeSession* session = running();
    const data::Car* car = session ? entry_database_car(*session, entry) : nullptr;
    if (!car) {
        return {};
    }
    const data::CarSummary summary = session->mode.data->summarize(*car);
    return {
        {"Length", mm(summary.length_mm)},
        {"Height", mm(summary.height_mm)},
        {"Width", mm(summary.width_mm)},
        {"WheelBase", mm(summary.wheelbase_mm)},
    };
}

std::vector<std::pair<std::string, std::uint32_t>> arcade_colors(const std::string& entry) {
    std::vector<std::pair<std::string, std::uint32_t>> colors;
    const ZvModeSession* session = running();
    if (!session) {
        return colors;
    }
    const ZvData& data = *session->mode.data;
    const auto add = [&](const std::string& label, int position) {
        // A mod car's paint ids read as negative numbers; only -1 stands for none.
        const int id = data.color_id(label, position);
        if (id != -1) {
            // The cast keeps the bits of a negative id, so -2 is looked up as 4294967294.
            const auto color = static_cast<std::uint32_t>(id);
            colors.emplace_back(data.color_name(color), data.color_rgb(color));
        }
    };
    if (const GarageCar* car = arcade_garage_car(entry)) {
        // A garage car offers just the colour it wears; its color field is a position in the
        // model's list, not a colour id.
        add(car->code, car->color);
        return colors;
    }
    const std::string label = arcade_entry_car(entry);
    for (int position = 0; position < data.color_count(label); ++position) {
        add(label, position);
    }
    // Must follow the loop, because the number of colours listed so far is compared with the count
    // in the paint set.
    add_custom_paints(data, label, colors);
    return colors;
}

TextPairs arcade_parts(const std::string& page, const std::string& entry) {
    const ZvModeSession* session = running();
    if (!session) {
        return {};
    }
    if (page == menu::page::kSelectCourse) {
        // Courses need the Vexlin case here, while the car page gets its own through
        // arcade_entry_car.
        return vexlin_active() ? vexlin_course_parts(*session->mode.data, entry)
                               : course_parts(session->mode, entry);
    }
    if (page == menu::page::kSelectCar || page == menu::page::kSelectCar2p) {
        return car_parts(*session, entry);
    }
    if (page == menu::page::kSelectCompulsory) {
        return compulsory_parts(*session, entry);
    }
    return {};
}

}  // namespace trov::game::zv_menu

namespace trov::game {

std::int32_t add_time_trial_record(const std::string& code, double seconds) {
    zv_menu::MenuState& menus = zv_menu::menu_state();
    if (!menus.session) {
        return -1;
    }
    ZvMode& mode = menus.session->mode;
    const std::int32_t index = game::time_trial_index(code);
    if (index < 0) {
        return -1;
    }
    // Finds the compulsory car at the trial's position in its class and follows the label to the
    // variant's car. A label without a variant is recorded as it is, and a position past the end
    // of the class leaves the name empty.
    std::string car;
    if (const auto found = mode.data->arcade_cars.find(zv_menu::kCompulsoryClass);
        found != mode.data->arcade_cars.end() &&
        static_cast<std::size_t>(index) < found->second.size()) {
        car = found->second[static_cast<std::size_t>(index)].label;
        for (const data::CarVariant& variant : mode.data->data::CarDatabase::arcade_cars) {
            if (variant.label == car) {
                car = variant.car;
                break;
            }
        }
    }
    const std::int32_t row = mode.arcade.arcade_time_trial(code, seconds, car);
    // Only a time that entered the ranking asks for a name; the row tells the name entry which
    // line to fill.
    if (row >= 0) {
        zv_menu::queue_name_entry("at:" + code, row);
    }
    return row;
}

bool queue_arcade_trophy(const std::string& code) {
    std::optional<zv_menu::Show> show = zv_menu::arcade_trophy_show(code);
    // A Vexlin trophy takes precedence over the arcade one and needs no difficulty letter in the
    // code, so the show is created here if the code gave none.
    if (const std::string model = vexlin_trophy_model(code); !model.empty()) {
        if (!show) {
            show = zv_menu::Show{};
        }
        show->control = show->page = menu::page::kArcadePrize;
        show->model = model;
        show->rank_text = zv_menu::ordinal(0);
    } else if (vexlin_active()) {
        // A Vexlin race without a trophy of its own must not fall back to the arcade trophy that
        // its code may have matched.
        show.reset();
    }
    if (!show) {
        return false;
    }
    zv_menu::menu_state().shows.push_back(std::move(*show));
    return true;
}

}  // namespace trov::game
