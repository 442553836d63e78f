/*
 * Builds the texts and the order of result lists from the values passed in, keeping no state
 * between calls. Gaps are taken in whole milliseconds, car labels are resolved through the
 * database, and points are summed and sorted for the totals.
 */
#include "race/menus/results/result_texts.h"

#include <cmath>

#include "data/database/car_database.h"
#include "game/results/menu_time.h"

namespace trov::race {
namespace {

long long rounded_ms(double seconds) {
    return std::llround(seconds * 1000);
}

}  // namespace

std::string result_time_text(bool first, bool finished, double time, double leader_time,
                             int laps_behind) {
    if (!finished) {
        return "Running...";
    }
    if (first) {
        return " " + menu_time_text(time);
    }
    if (laps_behind > 0) {
        return "+" + std::to_string(laps_behind) + (laps_behind == 1 ? " lap" : " laps");
    }
    // Both times are rounded before subtracting: 61.2344 and 60.0006 s give 61234 - 60001 = 1233
    // ms, not the 1234 of the raw difference. A negative gap becomes 0, and the upper bound keeps
    // the cast from wrapping.
    const long long gap = std::max(rounded_ms(time) - rounded_ms(leader_time), 0LL);
    return "+" + menu_time_text(static_cast<std::uint32_t>(std::min(gap, 4294967295LL)));
}

std::string result_car_name(const data::CarDatabase& database, std::string_view label,
                            bool with_suffix) {
    std::string candidate;
    if (database.car(label) && !label.empty()) {
        candidate = label;
    } else if (const data::CarVariant* variant = database.variant(label)) {
        candidate = variant->car;
    }
    if (candidate.empty()) {
        // Every matching alias replaces the one before it.
        for (const auto& [alias, target] : database.label_aliases) {
            if (alias == label) {
                candidate = target;
            }
        }
    }
    const data::Car* car = database.car(candidate);
    if (!car || car->name.empty()) {
        return std::string(label);
    }
    std::string name = car->name;
    // A suffix made of spaces alone adds nothing.
    if (with_suffix && car->name2.find_first_not_of(' ') != std::string::npos) {
        name += " " + car->name2;
    }
    return name;
}

std::vector<std::size_t> total_points_order(std::span<const int> previous, std::vector<int>& totals,
                                            std::span<const int> table) {
    // `previous` must not view `totals`, which is emptied before `previous` is read.
    totals.clear();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < previous.size(); ++i) {
        totals.push_back(championship_points(static_cast<int>(i), table) + previous[i]);
        auto at = order.begin();
        // Stepping past equal totals keeps ties in row order: totals 10, 12, 10 give rows 1, 0, 2.
        while (at != order.end() && totals[*at] >= totals[i]) {
            ++at;
        }
        order.insert(at, i);
    }
    return order;
}

std::string result_points_text(char prefix, int points, std::string_view language) {
    std::string text = prefix + std::to_string(points);
    if (language == "JP") {
        return text + " pt";
    }
    return text + (points < 2 ? "pt" : "pts");
}

std::string ascii_name(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 to 0xBF continue a UTF-8 character and are dropped, so a two-byte letter
        // leaves one dash.
        if (byte < 0x80) {
            out += c;
        } else if (byte >= 0xC0) {
            out += '-';
        }
    }
    return out;
}

}  // namespace trov::race
