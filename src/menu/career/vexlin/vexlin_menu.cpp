/*
 * Builds the record of callbacks through which the menus ask about Vexlin progress, cars, tests
 * and movies. The callbacks capture nothing: most call session() each time they run, so they
 * follow the career as it starts and ends and hold no stale pointer. The three add_ functions each
 * fill their own slots, and vexlin_menu_hooks joins them for install_vexlin_menu. Nearly all the
 * slots only read the session; select_key_car changes its preview car, status_item empties the
 * text it hands over, and prepare_request rewrites the request.
 */
#include "menu/career/vexlin/vexlin_menu.h"

#include <cmath>

#include "core/text/strings.h"
#include "disc/disc_facts.h"
#include "game/state/career_texts.h"
#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_progress.h"
#include "game/vexlin/vexlin_release.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_names.h"
#include "menu/career/vexlin/vexlin_requests.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game {
namespace {

using menu::flow::VexlinHooks;

// Three times of four bytes each start here and end at 452 + 12 = 464, which is why kTimesRecord
// is the shortest record that can be read.
constexpr std::size_t kTimesAt = 452;
constexpr std::size_t kTimesRecord = 464;
constexpr char kBlankTime[] = "--'--.---";
// The answer for a course the rules do not know, or when no session runs.
constexpr int kNoPlace = 8;

/// The running Vexlin session, or null.
ZvModeSession* session() {
    return vexlin_active() ? career_menu_state().session.get() : nullptr;
}

bool dirt_course(const ZvModeSession& live, const std::string& course) {
    return live.mode.arcade.arcade_course_dirt(course);
}

// The car list and the car count both come from here, so they agree for the same class and course.
// The course matters only through its surface.
std::vector<VexlinEntry> open_cars(const ZvModeSession& live, const std::string& car_class,
                                   const std::string& course) {
    const ZvData& data = *live.mode.data;
    return vexlin_open_cars(data, data.vexlin_rules, live.mode.state.vexlin, car_class,
                            dirt_course(live, course));
}

// Reads a test's three medal times from the raw event record. A missing event or a short record
// leaves three empty strings, which differs from the blank time shown for a stored zero.
std::array<std::string, 3> medal_times(const data::Event* event) {
    std::array<std::string, 3> times;
    if (!event || event->record.size() < kTimesRecord) {
        return times;
    }
    const data::RawRecord record(event->record);
    for (std::size_t k = 0; k < times.size(); ++k) {
        const std::size_t at = kTimesAt + 4 * k;
        // One byte of minutes, one of seconds, then two of milliseconds: 1, 23 and 456 give 60000
        // + 23000 + 456 = 83456 ms.
        const std::uint32_t ms =
            record.u8(at) * 60000u + record.u8(at + 1) * 1000u + record.u16(at + 2);
        times[k] = ms == 0 ? kBlankTime : format_time_ms(ms);
    }
    return times;
}

// Lists the licence tests in the order of the CLASS_LICENSE entries. The position in that list is
// also the index of the medal, so an entry whose event or car is not found is kept with empty
// fields; skipping it would shift the tests after it away from their medals in the menu.
std::vector<VexlinHooks::Test> tests(const ZvModeSession& live) {
    std::vector<VexlinHooks::Test> list;
    const ZvData& data = *live.mode.data;
    const auto found = data.arcade_cars.find("CLASS_LICENSE");
    if (found == data.arcade_cars.end()) {
        return list;
    }
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        const ZvData::ArcadeCar& entry = found->second[i];
        const data::Event* event = data.event(entry.label2);
        const data::CarVariant* variant = vexlin_variant(data, entry.label);
        VexlinHooks::Test test;
        test.code = entry.label2;
        test.course = event ? event->course : std::string();
        test.car = variant ? zv_menu::car_name(live.mode, variant->car) : std::string();
        test.medal = live.mode.state.vexlin.medal(static_cast<std::int32_t>(i));
        test.times = medal_times(event);
        list.push_back(std::move(test));
    }
    return list;
}

// Takes the first course and the first car of the pod race classes. Both must exist, since half an
// answer could not start a race; otherwise the result is an empty Pod.
VexlinHooks::Pod pod(const ZvModeSession& live) {
    const ZvData& data = *live.mode.data;
    const auto courses = data.arcade_courses.find("POD_RACE");
    const auto cars = data.arcade_cars.find("CLASS_PODRACE");
    if (courses == data.arcade_courses.end() || courses->second.empty() ||
        cars == data.arcade_cars.end() || cars->second.empty()) {
        return {};
    }
    return {courses->second.front().code, "CLASS_PODRACE", cars->second.front().image()};
}

// Goes from key code to key to arcade car to picture, and a gap at either lookup gives an empty
// name.
std::string key_car_image(const ZvModeSession& live, const std::string& code) {
    const ZvData& data = *live.mode.data;
    const VexlinRules::Key* key = data.vexlin_rules.key(code);
    const ZvData::ArcadeCar* car = key ? vexlin_key_car(data, *key) : nullptr;
    return car ? car->image() : std::string();
}

void add_progress_slots(VexlinHooks& hooks) {
    hooks.place = [](int tier, const std::string& course) {
        const ZvModeSession* live = session();
        const std::int32_t index = live ? live->mode.data->vexlin_rules.course_index(course) : -1;
        // A null session has already set the index to -1, so `live` is dereferenced only when it
        // is valid.
        return index < 0 ? kNoPlace : live->mode.state.vexlin.place(tier, index);
    };
    hooks.tests = [] {
        const ZvModeSession* live = session();
        return live ? tests(*live) : std::vector<VexlinHooks::Test>();
    };
    hooks.status_reached = [](const std::string& name) {
        const ZvModeSession* live = session();
        return live &&
               vexlin_status_reached(live->mode.data->vexlin_rules, live->mode.state.vexlin, name);
    };
    hooks.completion_text = [] {
        const ZvModeSession* live = session();
        if (!live) {
            return std::string();
        }
        const float completion =
            vexlin_completion(live->mode.data->vexlin_rules, live->mode.state.vexlin);
        // The cast drops the fraction, so 0.996 shows as 99% and an unfinished career is not
        // rounded up to 100%.
        return strprintf("%d%%", static_cast<int>(completion * 100.0f));
    };
    hooks.medal = [](int test) {
        const ZvModeSession* live = session();
        // -1 stands for no running session.
        return live ? live->mode.state.vexlin.medal(test) : -1;
    };
    hooks.won = [](int course, bool pro) {
        const ZvModeSession* live = session();
        if (!live) {
            return false;
        }
        const VexlinState& state = live->mode.state.vexlin;
        // The pro flag asks for a win at that level alone; without it won_any decides.
        return pro ? state.won_pro(course) : state.won_any(course);
    };
}

void add_car_slots(VexlinHooks& hooks) {
    // Turns the category into its class name first, since open_cars works by class.
    hooks.open_car_count = [](int category, const std::string& course) {
        const ZvModeSession* live = session();
        if (!live) {
            return 0;
        }
        const std::string car_class = vexlin_category_class(*live->mode.data, category);
        return static_cast<int>(open_cars(*live, car_class, course).size());
    };
    hooks.class_key = [](int category) {
        const ZvModeSession* live = session();
        return live ? vexlin_category_class(*live->mode.data, category) : std::string();
    };
    hooks.class_cars = [](const std::string& car_class, const std::string& course) {
        std::vector<std::string> images;
        if (const ZvModeSession* live = session()) {
            for (const auto& [car, index] : open_cars(*live, car_class, course)) {
                images.push_back(car->image());
            }
        }
        return images;
    };
    hooks.course_dirt = [](const std::string& course) {
        const ZvModeSession* live = session();
        return live && dirt_course(*live, course);
    };
    hooks.key_car_image = [](const std::string& key) {
        const ZvModeSession* live = session();
        return live ? key_car_image(*live, key) : std::string();
    };
    // Makes the car that a key opens the session's preview car. The old preview is cleared before
    // the lookups, so a code that leads to no car leaves no preview and not the previous car. What
    // is stored is the variant's car, not the label of the arcade entry.
    hooks.select_key_car = [](const std::string& code) {
        ZvModeSession* live = session();
        if (!live) {
            return;
        }
        live->preview_car.clear();
        live->preview_paint = 0;
        const ZvData& data = *live->mode.data;
        const VexlinRules::Key* key = data.vexlin_rules.key(code);
        const ZvData::ArcadeCar* car = key ? vexlin_key_car(data, *key) : nullptr;
        const data::CarVariant* variant = car ? vexlin_variant(data, car->label) : nullptr;
        if (variant) {
            live->preview_car = variant->car;
        }
    };
    hooks.pod = [] {
        const ZvModeSession* live = session();
        return live ? pod(*live) : VexlinHooks::Pod();
    };
}

void add_flow_slots(VexlinHooks& hooks) {
    // The steps come from the disc's region data, not from the career, but they are given only
    // while a session runs.
    hooks.demo_steps = [] {
        return session() ? vexlin_attract_steps(region_data(career_menu_state().read_file))
                         : std::vector<std::string>();
    };
    hooks.status_movie = [](const std::string& status) {
        const ZvModeSession* live = session();
        // A movie is offered only for a status that has been reached, and a reached status other
        // than the two below still gives an empty name.
        if (!live || !vexlin_status_reached(live->mode.data->vexlin_rules, live->mode.state.vexlin,
                                            status)) {
            return std::string();
        }
        if (status == "MOVIE0") {
            return movie_row(1);
        }
        return status == "MOVIE1" ? movie_row(2) : std::string();
    };
    // Reading takes the item: the exchange returns the name and leaves an empty one, so the same
    // present is not announced twice.
    hooks.status_item = [] { return std::exchange(vexlin_last_present(), std::string()); };
    // Needs no session test here because vexlin_prepare makes its own.
    hooks.prepare_request = [](menu::flow::GameRequest& request) { vexlin_prepare(request); };
}

}  // namespace

// Needs no session, only the region data. Each number other than 2 gives the opening.
std::string movie_row(int n) {
    const bool edition = region_data(career_menu_state().read_file).db_suffix().starts_with("_zvc");
    if (n == 2) {
        return edition ? "stream/ending_ZVC.pss" : "stream/ending_long_full.pss";
    }
    return edition ? "stream/opening_ZVCJP.pss" : "stream/opening_ZV3UK.pss";
}

VexlinHooks vexlin_menu_hooks() {
    VexlinHooks hooks;
    add_flow_slots(hooks);
    add_car_slots(hooks);
    add_progress_slots(hooks);
    return hooks;
}

void install_vexlin_menu() {
    menu::flow::set_vexlin_hooks(vexlin_menu_hooks());
}

}  // namespace trov::game
