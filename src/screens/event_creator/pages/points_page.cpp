/*
 * Shows and edits the points a championship gives for each place, counted from 0 inside and from 1
 * on the labels. An empty list in the event means the default points; the first step copies those
 * into the event, and from then on its own list counts. Zeros at the end are not stored, so a
 * place past the end of the list reads as 0.
 */
#include <algorithm>

#include "game/results/championship_points.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_store.h"
#include "screens/event_creator/pages/desk.h"

namespace trov::event_creator {
namespace {

constexpr int kLeastPlaces = 6;
constexpr int kMostPlaces = 32;
constexpr int kMostPoints = 999;

int default_points(int place) {
    return race::championship_points(place, {});
}

int points_of(const data::ModEventDef& event, int place) {
    if (event.points.empty()) {
        return default_points(place);
    }
    return place < static_cast<int>(event.points.size())
               ? event.points[static_cast<std::size_t>(place)]
               : 0;
}

/// How many places the page lists: the largest field of the races, with the player.
int point_places(Desk& desk) {
    const data::ModEventDef& event = desk.edit.edited;
    int most = 0;
    for (const data::ModEventRace& race : event.races) {
        // The room is taken as at least 1, so an unusual answer for a course cannot bring the
        // count below one opponent and the player.
        const int room = std::max(desk.data.course_room(desk.app, race.course), 1);
        // Unlike default_field, this lets an empty pool give 0, which the next step turns into two
        // places. A pool of 12 on a course with room for 4 draws 5, is cut to 4 and gives 5 places
        // with the player.
        const int drawn = race.cars > 0
                              ? race.cars
                              : std::min(static_cast<int>(race_pool(event, race).size()), 5);
        const int places = drawn < 1 ? 2 : std::min({room, drawn, kMaxOpponents}) + 1;
        most = std::max(most, places);
    }
    // The page lists at least 6 places, also for an event without races, and at most 32, which is
    // two columns of 16.
    return std::clamp(most, kLeastPlaces, kMostPlaces);
}

void step_points(Desk& desk, int place, int places, int step) {
    std::vector<std::int32_t>& points = desk.edit.edited.points;
    // Fills in every listed place first, so that changing one place leaves the defaults of the
    // others standing.
    if (points.empty()) {
        for (int k = 0; k < places; ++k) {
            points.push_back(default_points(k));
        }
    }
    // The place may lie past the trimmed end: adding 1 to the fifth place of {10, 6} gives {10, 6,
    // 0, 0, 1}. The reference below is taken after this, since growing can move the elements.
    if (place >= static_cast<int>(points.size())) {
        points.resize(static_cast<std::size_t>(place) + 1, 0);
    }
    std::int32_t& value = points[static_cast<std::size_t>(place)];
    value = std::clamp(value + step, 0, kMostPoints);
    // One entry stays even when it is 0, because an empty list would bring the default points
    // back.
    while (points.size() > 1 && points.back() == 0) {
        points.pop_back();
    }
    desk.edit.changed();
}

}  // namespace

std::string points_summary(const data::ModEventDef& event) {
    if (event.points.empty()) {
        return "ZV3's (10, 6, 4, 3, 2, 1)";
    }
    std::string text;
    // At most six values are shown; a longer list ends in ", ...".
    const std::size_t shown = std::min<std::size_t>(event.points.size(), 6);
    for (std::size_t i = 0; i < shown; ++i) {
        text += (i ? ", " : "") + std::to_string(event.points[i]);
    }
    return event.points.size() > 6 ? text + ", ..." : text;
}

std::vector<Row> points_rows(Desk& desk) {
    std::vector<Row> rows;
    const int places = point_places(desk);
    for (int i = 0; i < places; ++i) {
        const int p = points_of(desk.edit.edited, i);
        // The 17th place, i = 16, starts the right column at y 26. A full column ends at 26 + 16 *
        // 18 = 314, just above the buttons at 318.
        const bool left = i < 16;
        rows.push_back(
            {.kind = Row::Kind::choice,
             .label = ordinal(i + 1),
             .value = std::to_string(p) + (p == 1 ? " pt" : " pts"),
             .hint = "{Left/Right}: points for this place ({L1}/{R1}: 10 at a time)",
             .rect = {left ? 8.0f : 326.0f, 26 + 18.0f * static_cast<float>(i % 16),
                      left ? 310.0f : 306.0f, 18},
             .change = [&desk, i, places](int step) { step_points(desk, i, places, step); }});
    }
    rows.push_back({.kind = Row::Kind::button,
                    .label = "ZV3's points",
                    .hint = "10, 6, 4, 3, 2, 1, and none past 6th",
                    .rect = {8, 318, 120, 22},
                    .press = [&desk] {
                        // Empty, not a copy of the numbers, is how the event says that it uses the
                        // defaults.
                        desk.edit.edited.points.clear();
                        desk.edit.changed();
                    }});
    editing_buttons(desk, rows);
    return rows;
}

}  // namespace trov::event_creator
