// `modcar`: checks mod car definitions against the disc and test-drives each car in the exact
// simulation, with disc cars for comparison.

#include <SDL3/SDL_filesystem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/documents/ini.h"
#include "core/files/bounded_read.h"
#include "core/files/host_files.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "disc/disc_facts.h"
#include "disc/files/core_image.h"
#include "disc/mods/mod_file_limit.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "mods/cars/mod_cars.h"
#include "race/track/race_track.h"
#include "sim/field/exact_services.h"
#include "sim/field/field_config.h"
#include "sim/field/race_field.h"
#include "sim/program/program_data.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/race_flow.h"
#include "sim/spec/car_spec.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

// Each drive below steps the car at this rate, and the loop caps count these ticks: 1500 are 25 s,
// 3600 are 60 s, 5400 are 90 s and 14400 are 240 s. A different tick would change all of those
// limits, and the "after 25 s" that print_mod_drives prints would no longer hold.
constexpr double kTick = 1.0 / 60;
constexpr float kPsPerKw = 1.35962f;
constexpr double kMph = 1.609344;
// Speeds are compared in km/h and distances in metres, so 60 mph is 60 x 1.609344 = 96.56 km/h,
// one foot is 0.3048 m and a quarter mile is 402.34 m.
constexpr double kSixtyMph = 96.56;
constexpr double kRollout = 0.3048;
constexpr double kQuarterMile = 402.34;
constexpr const char* kAccelerationEvent = "M1000";
constexpr const char* kTopSpeedEvent = "MMAX";

// What the test drives share. A null `track` is the sign that no drives are possible: the callers
// test it before they drive, because run() dereferences it unchecked. Members are destroyed in
// reverse order, so the track goes before the course file and the Vfs it was made from.
struct TestCourse {
    // A reference to the database that modcar() owns and check_mod_car adds cars to, so run() can
    // find a mod car by its label just as it finds a disc car.
    const data::CarDatabase& db;
    std::shared_ptr<const sim::exact::ProgramData> program;
    std::unique_ptr<Vfs> vfs;
    std::string course;
    std::shared_ptr<const Bytes> course_file;
    std::unique_ptr<race::RaceTrack> track;
    std::string reason;

    // Builds a new field on each call, so no drive starts with the speed or state that an earlier
    // one left. Null means failure, with the reason in `error`.
    std::unique_ptr<race::RaceField> run(const std::string& event, const std::string& label,
                                         bool top_speed, std::string* error) const {
        race::FieldConfig config;
        config.options.program = program;
        config.options.course_file = course_file;
        config.options.course_name = course;
        config.options.mode = sim::exact::Conductor::machine_test;
        // For the top-speed run the player's car gets the kPlayerWithAi driver, which is why
        // top_speed_kmh can step it with both pedals at zero.
        config.options.player_driver = top_speed ? sim::exact::kPlayerWithAi : 0;
        config.options.player.car.label = label;
        config.event_id = event;
        return race::make_exact_field(*track, db, config, error);
    }
};

// Fills `test` step by step and throws at the first thing that is missing. The track is made last,
// so a throw from an earlier step leaves it null, and modcar() then goes on with the checks that
// need no track.
void set_up_course(const Disc& disc, TestCourse& test) {
    const std::optional<Bytes> program = disc.volume().read_program();
    if (!program) {
        throw FormatError("no game program on the disc");
    }
    test.program = std::make_shared<const sim::exact::ProgramData>(
        sim::exact::ProgramData::load(CoreImage::decode(*program)));
    const data::Event* event = test.db.event(kAccelerationEvent);
    if (!event) {
        throw FormatError("no machine test event M1000");
    }
    test.course = event->course;
    test.vfs = std::make_unique<Vfs>(&disc.volume());
    // An empty path means that the course has no file. It takes the same way out as a failed read,
    // through the empty optional.
    const std::string path = course_file_path(*test.vfs, test.course);
    std::optional<Bytes> bytes = path.empty() ? std::nullopt : test.vfs->read(path);
    if (!bytes) {
        throw FormatError("no course file for " + test.course);
    }
    test.course_file = std::make_shared<const Bytes>(std::move(*bytes));
    test.track = race::make_track(*test.vfs, *test.course_file, test.course);
}

sim::ControlInputs pedals(float throttle, float brake) {
    sim::ControlInputs inputs;
    inputs.steer_kind = sim::kSteerStick;
    inputs.throttle = throttle;
    inputs.brake = brake;
    inputs.automatic = true;
    return inputs;
}

float distance(const Vec3& a, const Vec3& b) {
    const Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A time of -1 means that the car never got there, and time_text prints it as a dash. The negative
// value also works as the "not yet recorded" flag that makes straight_line keep the first tick at
// which each mark is passed.
struct StraightLine {
    double rollout_s = -1;
    double zero_to_60_s = -1;
    double zero_to_100_s = -1;
    double quarter_mile_s = -1;
    double quarter_mile_kmh = 0;
    double wheelspin_kmh = 0;
    double wheelspin_at_kmh = 0;
    std::string error;
};

// Keeps the largest excess of any wheel's surface speed over road speed, with the road speed at
// which it came. A wheel turning at 100 rad/s with a 0.3 m radius runs at 100 x 0.3 x 3.6 = 108
// km/h; at 80 km/h on the road that is 28 km/h of spin. The peak starts at zero, so a wheel slower
// than the road is never recorded.
void measure_wheelspin(const race::RaceVehicle& car, double v, StraightLine& result) {
    for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        const float w = car.state().wheels[wheel].rate * car.setup().wheels[wheel].radius * 3.6f -
                        static_cast<float>(v);
        if (w > result.wheelspin_kmh) {
            result.wheelspin_kmh = w;
            result.wheelspin_at_kmh = v;
        }
    }
}

// Drives one full-throttle run and reads all the marks from it, so the times belong to the same
// launch. It ends at the quarter mile or after 5400 ticks, whichever comes first; marks not
// reached by then stay at -1. When no field can be made, only `error` is filled.
StraightLine straight_line(const TestCourse& test, const std::string& label) {
    StraightLine result;
    const std::unique_ptr<race::RaceField> field =
        test.run(kAccelerationEvent, label, false, &result.error);
    if (!field) {
        return result;
    }
    race::RaceVehicle& car = field->player();
    std::optional<Vec3> start;
    for (int tick = 0; tick < 5400 && result.quarter_mile_s < 0; ++tick) {
        car.step(pedals(1, 0), kTick);
        const double t = field->race_time();
        // Full throttle is already held while the race clock stands at zero, but nothing is
        // measured then. Those ticks still count towards the 5400.
        if (!(t > 0)) {
            continue;
        }
        // The start is where the car stands after the first tick with the clock running. Distance
        // is the straight line from that point, not the length of the path driven, so it suits a
        // straight course only.
        if (!start) {
            start = car.state().position;
        }
        const double v = car.state().speed_kmh;
        const double d = distance(car.state().position, *start);
        if (result.rollout_s < 0 && d >= kRollout) {
            result.rollout_s = t;
        }
        // This must come before the 60 mph mark is set just below, so that the tick which reaches
        // 60 mph is still included in the wheelspin figure.
        if (result.zero_to_60_s < 0) {
            measure_wheelspin(car, v, result);
        }
        if (result.zero_to_60_s < 0 && v >= kSixtyMph) {
            result.zero_to_60_s = t;
        }
        if (result.zero_to_100_s < 0 && v >= 100) {
            result.zero_to_100_s = t;
        }
        if (result.quarter_mile_s < 0 && d >= kQuarterMile) {
            result.quarter_mile_s = t;
            result.quarter_mile_kmh = v;
        }
    }
    return result;
}

// Lets the driver chosen in run() take the car until it finishes or 240 s have passed, then reads
// the highest speed that the exact race itself kept for the car. That value is in m/s: 70 becomes
// 252 km/h. Returns -1 when there is no field or no exact race behind it.
double top_speed_kmh(const TestCourse& test, const std::string& label, std::string* error) {
    const std::unique_ptr<race::RaceField> field = test.run(kTopSpeedEvent, label, true, error);
    const sim::exact::ExactRace* exact = field ? race::exact_race_of(*field) : nullptr;
    if (!exact) {
        return -1;
    }
    for (int tick = 0; tick < 14400 && !exact->cars.front().finished; ++tick) {
        field->player().step(pedals(0, 0), kTick);
    }
    return ee::to_host(exact->cars.front().max_speed) * 3.6;
}

/// Full throttle until the race runs and the car does 100 km/h.
void run_up(race::RaceField& field) {
    // Both conditions are needed: the speed alone does not show that the race clock is running.
    // The cap of 3600 ticks ends the loop for a car that cannot do 100 km/h.
    race::RaceVehicle& car = field.player();
    for (int tick = 0; tick < 3600; ++tick) {
        if (field.race_time() > 0 && car.state().speed_kmh >= 100) {
            return;
        }
        car.step(pedals(1, 0), kTick);
    }
}

// Brakes from the run-up speed of at least 100 km/h, a little above 60 mph, so the brakes are
// already on when the measured part begins. The distance is added up tick by tick until the car is
// below 0.5 km/h: 40 m come out as 131 ft. Zero means that no field could be made.
double brake_60_0_ft(const TestCourse& test, const std::string& label, std::string* error) {
    const std::unique_ptr<race::RaceField> field =
        test.run(kAccelerationEvent, label, false, error);
    if (!field) {
        return 0;
    }
    run_up(*field);
    race::RaceVehicle& car = field->player();
    double metres = 0;
    bool below_sixty = false;
    for (int tick = 0; tick < 1500; ++tick) {
        const Vec3 before = car.state().position;
        car.step(pedals(0, 1), kTick);
        const double v = car.state().speed_kmh;
        // Tests the flag as the previous tick left it. The tick that crosses 60 mph is therefore
        // not counted, and measuring starts from the position at its end.
        if (below_sixty) {
            metres += distance(car.state().position, before);
        }
        below_sixty = below_sixty || v <= kSixtyMph;
        if (v < 0.5) {
            break;
        }
    }
    return metres * 3.28084;
}

struct LiftOff {
    double g_100_50 = 0;
    double g_50_10 = 0;
    double speed_after = 0;
};

// Coasts from the run-up with both pedals released and turns the times to 50 and 10 km/h into mean
// decelerations. The loop has no early exit, because `speed_after` is the speed once all 25 s are
// over.
LiftOff lift_off(const TestCourse& test, const std::string& label, std::string* error) {
    LiftOff result;
    const std::unique_ptr<race::RaceField> field =
        test.run(kAccelerationEvent, label, false, error);
    if (!field) {
        return result;
    }
    run_up(*field);
    race::RaceVehicle& car = field->player();
    double clock = 0;
    double t50 = -1;
    double t10 = -1;
    for (int tick = 0; tick < 1500; ++tick) {
        car.step(pedals(0, 0), kTick);
        clock += kTick;
        const double v = car.state().speed_kmh;
        if (t50 < 0 && v <= 50) {
            t50 = clock;
        }
        if (t10 < 0 && v <= 10) {
            t10 = clock;
        }
    }
    // The drop is taken as exactly 50 km/h from the moment of lifting: 50 km/h is 13.89 m/s, so 10
    // s to reach 50 km/h gives 1.389 m/s^2, or 0.14 g. The second figure divides 40 km/h by the
    // time between the two marks. A mark not reached gives 0, which also avoids dividing by a
    // meaningless time.
    result.g_100_50 = t50 > 0 ? (50 / 3.6) / t50 / 9.81 : 0;
    result.g_50_10 = t50 > 0 && t10 > 0 ? (40 / 3.6) / (t10 - t50) / 9.81 : 0;
    result.speed_after = car.state().speed_kmh;
    return result;
}

/// A figure that was never reached reads as a dash.
std::string time_text(double seconds) {
    return seconds < 0 ? "  -  " : strprintf("%5.2f", seconds);
}

/// A later figure less the rollout; a dash when either was never reached.
std::string less_rollout(double seconds, double rollout) {
    // Both values must be checked before subtracting, since -1 would otherwise enter the sum as a
    // time. With 60 mph at 5.40 s and the rollout at 0.35 s the result is 5.05.
    return seconds < 0 || rollout < 0 ? "  -  " : time_text(seconds - rollout);
}

// Returns the real car's figure from the [reference] section, ready to append to a printed line,
// or an empty string when the key is absent. A remark is cut off at the first " ;", so "4.9 ; dry
// road" reads as "   (real 4.9)"; a semicolon with no blank before it stays in the text.
std::string reference(const IniDocument& ini, const char* key) {
    const std::optional<std::string> value = ini.get("reference", key);
    if (!value) {
        return {};
    }
    std::string text(trim(*value));
    if (const std::size_t remark = text.find(" ;"); remark != std::string::npos) {
        text = std::string(trim(text.substr(0, remark)));
    }
    return "   (real " + text + ")";
}

// SDL calls the lambda once for each entry, with `names` as the user pointer, so it needs no
// captures and converts to a C callback. The order of entries is up to the platform, which is why
// collect() sorts the names.
std::vector<std::string> list_dir(const std::string& folder) {
    std::vector<std::string> names;
    SDL_EnumerateDirectory(
        folder.c_str(),
        [](void* user, const char*, const char* name) {
            static_cast<std::vector<std::string>*>(user)->emplace_back(name);
            return SDL_ENUM_CONTINUE;
        },
        &names);
    return names;
}

bool is_ini(const std::string& name) {
    // Five characters at least means that something stands before the extension: "a.INI" passes, a
    // bare ".ini" does not.
    return name.size() >= 5 && to_lower(name.substr(name.size() - 4)) == ".ini";
}

// Turns one argument into items to check. A folder with a cars/ folder inside is one mod, and only
// the .ini files in cars/ are taken. Any other folder gives its own .ini files and those of each
// mod directly below it.
void collect(const std::string& argument, std::vector<std::string>& items) {
    // Whatever is not a folder is passed on as it is, even a path that does not exist, so that
    // check_mod_car reports it as unreadable and the command fails.
    if (argument.starts_with("disc:") || !host_is_directory(argument)) {
        items.push_back(argument);
        return;
    }
    const std::string cars = argument + "/cars";
    if (host_is_directory(cars)) {
        std::vector<std::string> names = list_dir(cars);
        std::ranges::sort(names);
        for (const std::string& name : names) {
            if (is_ini(name)) {
                items.push_back(cars + "/" + name);
            }
        }
        return;
    }
    std::vector<std::string> names = list_dir(argument);
    std::ranges::sort(names);
    for (const std::string& name : names) {
        const std::string path = argument + "/" + name;
        if (is_ini(name)) {
            items.push_back(path);
        } else if (host_is_directory(path + "/cars")) {
            // The recursion goes one level deep: this path is known to hold cars/, so the call
            // takes the branch above and returns.
            collect(path, items);
        }
    }
}

// Adds the arcade cars listed under `tag` as "disc:" items, so they take the same way as labels
// typed by hand. False means that the data did not load; an unknown tag adds nothing and still
// returns true.
bool add_arcade_class(const Disc& disc, const std::string& tag, std::vector<std::string>& items) {
    const Vfs vfs(&disc.volume());
    game::ZvData data;
    if (!data.load(vfs.reader())) {
        std::fprintf(stderr, "error: %s\n", shown(data.error).c_str());
        return false;
    }
    if (const auto found = data.arcade_cars.find(tag); found != data.arcade_cars.end()) {
        for (const game::ZvData::ArcadeCar& car : found->second) {
            items.push_back("disc:" + car.label);
        }
    }
    return true;
}

void print_drives(const TestCourse& test, const std::string& label) {
    const StraightLine line = straight_line(test, label);
    std::string error;
    std::printf("   0-60 mph  %s s, %s s with a 1 ft rollout\n",
                time_text(line.zero_to_60_s).c_str(),
                less_rollout(line.zero_to_60_s, line.rollout_s).c_str());
    std::printf("   1/4 mile  %s s @ %.0f mph\n", time_text(line.quarter_mile_s).c_str(),
                line.quarter_mile_kmh / kMph);
    std::printf("   top speed %.0f km/h\n", top_speed_kmh(test, label, &error));
    std::printf("   60-0 mph  %.0f ft\n", brake_60_0_ft(test, label, &error));
    if (!line.error.empty()) {
        std::printf("   error: %s\n", shown(line.error).c_str());
    } else if (!error.empty()) {
        std::printf("   error: %s\n", shown(error).c_str());
    }
}

// Problems with a disc car are printed but not returned, so they never change the exit code: these
// cars are there for comparison only.
void check_disc_car(const TestCourse& test, const std::string& label) {
    std::string error;
    const std::optional<sim::CarSpec> spec = sim::build_car_spec(test.db, label, &error);
    if (!spec) {
        std::printf("   error: %s\n", shown(error).c_str());
        return;
    }
    const float kw = spec->peak_power_kw();
    // The ratio leaves 120 kg out of the spec's mass: 1320 kg and 100 kW give 1200 / 135.96 = 8.83
    // kg/PS. The lower bound of 1 PS keeps a car without power from causing a division by zero.
    std::printf("   %s: %.0f kg, %.0f kW, %.2f kg/PS\n", shown(spec->name).c_str(), spec->mass, kw,
                (spec->mass - 120.0f) / std::max(kw * kPsPerKw, 1.0f));
    if (test.track) {
        print_drives(test, label);
    }
}

void print_summary(const data::CarDatabase& db, const data::ModCarDef& def) {
    const data::Car* car = db.car(def.label);
    // A label that the database does not hold gives a default summary, so the lines below still
    // print.
    const data::CarSummary s = car ? db.summarize(*car) : data::CarSummary{};
    if (!def.records.empty()) {
        std::printf("   %s %s (%u) [%s], %u Cr, exported, model %s\n", shown(s.maker).c_str(),
                    shown(s.name).c_str(), unsigned{s.year}, shown(def.label).c_str(), s.price,
                    shown(s.model).c_str());
    } else {
        std::printf("   %s %s (%u) [%s], %u Cr, donor %s, shell %s\n", shown(s.maker).c_str(),
                    shown(s.name).c_str(), unsigned{s.year}, shown(def.label).c_str(), s.price,
                    shown(def.donor).c_str(), shown(s.model).c_str());
    }
    std::printf("   %s %s, %u PS (%.0f kW), %.1f kgfm, %u kg, %u x %u x %u mm, wb %u, front %u%%\n",
                shown(s.drive).c_str(), shown(s.layout).c_str(), unsigned{s.power_ps},
                static_cast<float>(s.power_ps) / kPsPerKw, s.torque_kgfm, unsigned{s.weight_kg},
                unsigned{s.length_mm}, unsigned{s.width_mm}, unsigned{s.height_mm},
                unsigned{s.wheelbase_mm}, unsigned{s.front_weight_pct});
}

void print_spec(const sim::CarSpec& spec) {
    // An empty list of ratios has no front(), so such a car shows 0 here. Otherwise a first gear
    // of 3.2 with a final drive of 4.1 shows 13.12.
    const float first = spec.ratios.empty() ? 0.0f : spec.ratios.front() * spec.final_drive;
    std::printf(
        "   spec: %.0f kg, %s, peak %.0f N*m, %.0f kW @ %.0f rpm, limit %.0f rpm, %zu "
        "gear(s), 1st x final %.2f, tyres r %.3f/%.3f m, drag %.3f N/(m/s)^2\n",
        spec.mass, spec.electric ? "electric" : "engine", spec.peak_torque(), spec.peak_power_kw(),
        spec.peak_power_rpm(), spec.redline_rpm, spec.ratios.size(), first, spec.tire_radius_f,
        spec.tire_radius_r, spec.drag);
}

void print_mod_drives(const TestCourse& test, const std::string& label, const IniDocument& ini,
                      const StraightLine& line) {
    std::printf("   0-60 mph  %s s, %s s with a 1 ft rollout like US magazine tests%s\n",
                time_text(line.zero_to_60_s).c_str(),
                less_rollout(line.zero_to_60_s, line.rollout_s).c_str(),
                reference(ini, "zero_to_60_s").c_str());
    std::printf("   launch    wheelspin peaks %.0f km/h over road speed at %.0f km/h\n",
                line.wheelspin_kmh, line.wheelspin_at_kmh);
    std::printf("   0-100 km/h%s s%s\n", time_text(line.zero_to_100_s).c_str(),
                reference(ini, "zero_to_100_s").c_str());
    std::printf("   1/4 mile  %s s @ %.0f mph (rollout %s s)%s\n",
                time_text(line.quarter_mile_s).c_str(), line.quarter_mile_kmh / kMph,
                less_rollout(line.quarter_mile_s, line.rollout_s).c_str(),
                reference(ini, "quarter_mile_s").c_str());
    // The three remaining drives share this one string and it is printed once, after the last of
    // them. The straight-line error is not looked at here, because check_mod_car has already
    // returned on it.
    std::string error;
    const double top = top_speed_kmh(test, label, &error);
    std::printf("   top speed %.0f km/h (%.0f mph), ZV3's top-speed test%s\n", top, top / kMph,
                reference(ini, "top_speed_kmh").c_str());
    std::printf("   60-0 mph  %.0f ft%s\n", brake_60_0_ft(test, label, &error),
                reference(ini, "brake_60_0_ft").c_str());
    const LiftOff coast = lift_off(test, label, &error);
    if (!error.empty()) {
        std::printf("   error: test drive: %s\n", shown(error).c_str());
    }
    std::printf("   lift-off  %.2f g (100-50 km/h), %.2f g (50-10), %.1f km/h after 25 s\n",
                coast.g_100_50, coast.g_50_10, coast.speed_after);
}

/// False when the car failed.
bool check_mod_car(data::CarDatabase& db, const TestCourse& test, const std::string& path) {
    // The size limit applies while reading, before any of the file is parsed.
    const HostRead read = read_bounded_host_file(path, data::kLargestModFile);
    if (!read.bytes) {
        std::printf("   error: cannot read %s: %s\n", shown(path).c_str(),
                    shown(read.reason).c_str());
        return false;
    }
    const std::string text(as_text(*read.bytes));
    std::string error;
    std::vector<std::string> warnings;
    std::optional<data::ModCarDef> def = data::parse_mod_car(text, &error, &warnings);
    // Warnings are printed before the result of the parse is looked at, so they also appear for a
    // file that is then rejected.
    for (const std::string& warning : warnings) {
        std::printf("   warning: %s\n", shown(warning).c_str());
    }
    if (def) {
        def->path = path;
    }
    // The car stays in the database after this check, so items later in the list are checked
    // against a database that includes it.
    if (!def || !data::add_mod_car(db, *def, &error, nullptr)) {
        std::printf("   error: %s\n", shown(error).c_str());
        return false;
    }
    // Has to follow add_mod_car and come before print_summary and build_car_spec, which both look
    // the new car up by its label.
    db.decode();
    print_summary(db, *def);
    const std::optional<sim::CarSpec> spec = sim::build_car_spec(db, def->label, &error);
    if (!spec) {
        std::printf("   error: spec: %s\n", shown(error).c_str());
        return false;
    }
    print_spec(*spec);
    if (!test.track) {
        return true;
    }
    const StraightLine line = straight_line(test, def->label);
    if (!line.error.empty()) {
        std::printf("   error: test drive: %s\n", shown(line.error).c_str());
        return false;
    }
    // The text is parsed a second time, as a plain INI document, because print_mod_drives needs
    // the real car's figures from the [reference] section.
    print_mod_drives(test, def->label, IniDocument::parse(text), line);
    return true;
}

/// Every word may name a car's file or a mod folder to read; nothing is written.
NamedFiles modcar_files(const Args& args) {
    return {.reads = args, .writes = {}};
}

int modcar(Disc& disc, const Args& args) {
    std::vector<std::string> items;
    for (const std::string& argument : args) {
        if (argument.starts_with("arcade:")) {
            // The 7 is the length of "arcade:", as the 5 further down is that of "disc:".
            if (!add_arcade_class(disc, argument.substr(7), items)) {
                return 1;
            }
        } else {
            collect(argument, items);
        }
    }
    if (items.empty()) {
        std::fprintf(stderr, "no car definitions found\n");
        return 1;
    }
    data::CarDatabase db;
    if (!db.try_load(disc.volume())) {
        std::fprintf(stderr, "error: %s\n", shown(db.error).c_str());
        return 1;
    }
    TestCourse test{db};
    try {
        set_up_course(disc, test);
    } catch (const std::exception& fault) {
        // Clears the track whatever step failed, so the rest of the command sees one clear state:
        // specs are still checked, drives are skipped, and this alone does not make the exit code
        // 1.
        test.track.reset();
        test.reason = fault.what();
        std::fprintf(stderr, "warning: no test drives (%s)\n", shown(test.reason).c_str());
    }
    bool failed = false;
    // One bad car does not stop the list. The failure is remembered for the exit code and the next
    // item is checked.
    for (const std::string& item : items) {
        std::printf("== %s\n", shown(item).c_str());
        if (item.starts_with("disc:")) {
            check_disc_car(test, item.substr(5));
        } else if (!check_mod_car(db, test, item)) {
            failed = true;
        }
    }
    for (const std::string& problem : db.mod_problems) {
        std::printf("error: %s\n", shown(problem).c_str());
    }
    return failed ? 1 : 0;
}

const Registration kCommands({
    {"modcar", "<car.ini | mod dir | mods dir | disc:<label>>...",
     "check and test-drive mod car definitions (disc cars for comparison)", 1, modcar,
     FileWords(modcar_files)},
});

}  // namespace
}  // namespace trov::tool
