/*
 * Turns a race's standings into named rows for the result lists. result_rows() builds them in
 * standing order; the menu and panel versions start from those rows and replace the time text, and
 * the totals page also reorders them. Each row made from a standing carries its car's index, which
 * is how its earlier points are found.
 */
#include "race/screen/results/result_rows.h"

#include <algorithm>
#include <cmath>

#include "core/text/utf8.h"
#include "data/database/car_database.h"
#include "game/results/menu_time.h"
#include "race/menus/results/result_texts.h"
#include "sim/field/race_field.h"
#include "text/codec.h"

namespace trov::race_screen {
namespace {

// Needs both the field and the database, which result_rows() checks first. The second car and the
// player are handled before `car` is used as an opponent's index.
std::string row_name(const ResultRowsSource& source, std::int32_t car, bool with_suffix) {
    const data::CarDatabase& database = *source.database;
    if (car == race::RaceField::kSecond) {
        const std::string& label =
            source.second_label.empty() ? source.player_label : source.second_label;
        return race::result_car_name(database, label, with_suffix);
    }
    if (car == race::RaceField::kPlayer) {
        // Online, every player's row names the player, this machine's too.
        if (!source.online_own_name.empty()) {
            return text::encode_game_text(utf8::decode(source.online_own_name), source.jis);
        }
        // The database name with its suffix is used only for a label the database knows; otherwise
        // the player's given name stands.
        if (with_suffix && database.car(source.player_label) != nullptr) {
            return race::result_car_name(database, source.player_label, true);
        }
        return source.player_name;
    }
    // In an online race a slot that a remote player drives shows that player's name.
    if (car >= 0 && car < std::ssize(source.online_names) && !source.online_names[car].empty()) {
        return text::encode_game_text(utf8::decode(source.online_names[car]), source.jis);
    }
    return race::result_car_name(database, source.field->opponents().label(car), with_suffix);
}

// The player's points come first, so opponent 2 reads entry 3. A car outside the list counts as 0
// points.
int previous_points(const ChampionshipPoints& points, int car) {
    const int index = car + 1;
    return index >= 0 && index < std::ssize(points.before) ? points.before[index] : 0;
}

}  // namespace

std::vector<race::ResultRow> result_rows(const ResultRowsSource& source, bool with_suffix) {
    // A solo run gives a single row, marked as the player's, with the track's best lap as its
    // time.
    if (source.field == nullptr || source.database == nullptr) {
        return {{source.player_name, race::menu_time_text(source.best_lap), true, 0, {}}};
    }
    const std::vector<race::RaceField::Standing>& standings = source.field->standings();
    std::vector<race::ResultRow> rows;
    for (std::size_t i = 0; i < standings.size(); ++i) {
        const race::RaceField::Standing& standing = standings[i];
        const race::RaceField::Standing& leader = standings.front();
        race::ResultRow row;
        row.name = row_name(source, standing.car, with_suffix);
        // Laps behind the leader can't go below 0: a leader on 5 laps and a car on 3 give 2.
        row.time =
            race::result_time_text(i == 0, standing.finished, standing.finish_time,
                                   leader.finish_time, std::max(leader.laps - standing.laps, 0));
        // With two players no row is marked as the player's.
        row.player = standing.car == race::RaceField::kPlayer && !source.two_player;
        row.car = standing.car;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<race::ResultRow> result_menu_rows(const ResultRowsSource& source) {
    std::vector<race::ResultRow> rows = result_rows(source, false);
    // The solo row already has a menu time, and there are no standings to read.
    if (source.field == nullptr || source.database == nullptr) {
        return rows;
    }
    const std::vector<race::RaceField::Standing>& standings = source.field->standings();
    // Rows and standings share their order here, so one index serves both.
    for (std::size_t i = 0; i < rows.size() && i < standings.size(); ++i) {
        rows[i].time = standings[i].finished ? race::menu_time_text(standings[i].finish_time)
                                             : std::string(race::kBlankMenuTime);
    }
    return rows;
}

std::vector<race::ResultRow> result_panel_rows(const ResultRowsSource& source, int page,
                                               const ChampionshipPoints& points) {
    std::vector<race::ResultRow> rows = result_rows(source, true);
    if (page == 1) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The place is the row's index from 0, so this must run while the rows are still in
            // race order.
            rows[i].time = race::result_points_text(
                '+', race::championship_points(static_cast<int>(i), points.table), points.language);
        }
    } else if (page == 2) {
        // Collected in race order, so that previous points, totals and rows share one index.
        std::vector<int> previous;
        for (const race::ResultRow& row : rows) {
            previous.push_back(previous_points(points, row.car));
        }
        std::vector<int> totals;
        const std::vector<std::size_t> order =
            race::total_points_order(previous, totals, points.table);
        std::vector<race::ResultRow> ordered;
        // `order` lists indices into the race's rows: if it starts with 1, the car placed second
        // in the race leads the totals, shown with totals[1].
        for (const std::size_t index : order) {
            ordered.push_back(rows[index]);
            ordered.back().time = race::result_points_text(' ', totals[index], points.language);
        }
        rows = std::move(ordered);
    }
    return rows;
}

}  // namespace trov::race_screen
