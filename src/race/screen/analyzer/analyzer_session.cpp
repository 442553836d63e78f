/*
 * Records laps tick by tick while the player drives, then feeds an analyzer page with the last and
 * the best of them and runs that page in fixed steps. Opening a session first loads the course
 * into the page, then hands over the two laps and shows the graph view. Stepping and drawing then
 * work on that page, with time carried over between frames.
 */
#include "race/screen/analyzer/analyzer_session.h"

#include "core/log/log.h"
#include "core/time/tick.h"
#include "disc/vfs.h"
#include "race/analyzer/logger_map.h"
#include "race/track/race_track.h"

namespace trov::race_screen {

std::vector<float> map_sectors(const race::LoggerMap& map, const race::RaceTrack& track) {
    const auto distance_of = [&track](float x, float y, float z) {
        return track.distance_of({x, y, z});
    };
    return race::logger_sectors(map, distance_of, track.length());
}

void AnalyzerSession::after_tick(const LoggerTick& tick) {
    if (tick.lap_started) {
        laps.start_lap();
    }
    if (tick.live) {
        // The sample is taken before finish_lap, so the tick that completes a lap still counts
        // towards it.
        laps.sample(tick.lap_distance, tick.speed_kmh, tick.throttle, tick.brake, tick.x, tick.z);
    }
    if (tick.lap_completed && tick.live) {
        laps.finish_lap(tick.lap_time);
    }
}

void AnalyzerSession::load(const AnalyzerCourse& course) {
    if (!loaded_ && course.vfs && course.fonts) {
        // Set before the call, so the page's files are asked for at most once; while the vfs or
        // the fonts are missing, a later call can still load them.
        loaded_ = true;
        page.load(*course.vfs, course.renderer, *course.fonts, course.region);
    }
    page.units_mph = course.speed_mph;
    std::optional<race::LoggerMap> map;
    if (course.vfs) {
        if (const std::optional<Bytes> bytes = course.vfs->read("logger/" + course.course_name)) {
            map = race::LoggerMap::parse(*bytes);
        }
    }
    float lap_length = course.track ? course.track->length() : 0;
    std::vector<float> sectors;
    if (map && course.track) {
        sectors = map_sectors(*map, *course.track);
    }
    // The exact lap wins over both values above. With neither it nor a track, the length is 0 and
    // there are no sectors.
    if (course.exact_lap) {
        lap_length = course.exact_lap->length;
        sectors = course.exact_lap->sectors;
    }
    page.set_course(course.renderer, std::move(map), std::move(sectors), lap_length);
}

void AnalyzerSession::open_session(const AnalyzerCourse& course, double tick_length,
                                   const std::string& car_name) {
    load(course);
    race::AnalyzerTrack a;
    a.lap_trace = laps.last;
    race::AnalyzerTrack b;
    if (laps.best) {
        b.lap_trace = *laps.best;
    }
    for (race::AnalyzerTrack* track : {&a, &b}) {
        track->rate = tick_length > 0 ? 1 / tick_length : 60;
        track->name = car_name;
    }
    page.set_tracks(std::move(a), std::move(b));
    page.open(race::Analyzer::View::graph);
    clock_ = 0;
}

bool AnalyzerSession::step(std::uint16_t keys, double dt, std::vector<std::string>& sounds) {
    clock_ += dt;
    // From an empty clock, a dt of 0.04 runs two steps and leaves about 0.0067 s for the next
    // call.
    while (clock_ >= kTickSeconds) {
        clock_ -= kTickSeconds;
        const bool keep = page.tick(keys);
        // Sounds are taken before the check below, so those of the step that leaves the page are
        // passed on too.
        for (std::string& name : page.take_sounds()) {
            sounds.push_back(std::move(name));
        }
        if (!keep) {
            clock_ = 0;
            return false;
        }
    }
    return true;
}

void AnalyzerSession::draw(SDL_Renderer* renderer, const SDL_FRect& rect) {
    page.draw(renderer, rect);
}

}  // namespace trov::race_screen
