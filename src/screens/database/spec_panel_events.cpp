// The Events tab: each career series, and whether the car as sold may enter it.

#include <algorithm>
#include <array>
#include <optional>

#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/data/catalog.h"
#include "screens/database/spec_panel.h"

namespace trov {
namespace {

constexpr float kLeft = 246;
// Both tables are indexed by the rule's number, so their order matters: drivetrain rule 3 reads
// "4WD".
constexpr std::array<const char*, 6> kDrive = {"", "FF", "FR", "4WD", "MR", "RR"};
constexpr std::array<const char*, 4> kClass = {"", "race and rally cars", "tuned cars",
                                               "stock production cars"};

/// Why the rules keep the car out, in the order of what matters most; empty when nothing does.
std::string blocking_reason(const game::EntryCheck& check, const game::EventRules& rules) {
    if (check.car_list) {
        return "Only the cars on its list";
    }
    if (check.drivetrain) {
        // Keeps the index inside the table; a rule of 7 would read as 5, "RR".
        const auto drive = std::clamp(rules.drivetrain_rule, 0, 5);
        return std::string("Drivetrain: ") + kDrive[static_cast<std::size_t>(drive)] + " only";
    }
    if (check.aspiration) {
        return rules.aspiration_rule == 1 ? "Aspiration: NA only" : "Aspiration: turbo only";
    }
    if (check.tuning) {
        const auto kind = std::clamp(rules.tuning_rule, 0, 3);
        return std::string("Only ") + kClass[static_cast<std::size_t>(kind)];
    }
    return {};
}

// Tests the same four fields that blocking_reason puts into words. Keep the two in step: a field
// added only here would bar a car with no reason shown.
bool blocks(const game::EntryCheck& check) {
    return check.car_list || check.drivetrain || check.aspiration || check.tuning;
}

// Judges one series for the car as sold. A page without a menu title falls back to the series
// name, and with no sold car the entry is refused before any rules are read.
SpecPanel::SeriesEntry series_entry(const PanelSources& sources, const game::RaceSeries& series,
                                    const std::optional<game::GarageCar>& sold) {
    const auto title = sources.titles.find(series.page);
    SpecPanel::SeriesEntry entry{
        .league = game::league_title(series.page),
        .title = title != sources.titles.end() ? title->second : series.name,
    };
    if (!sold) {
        entry.allowed = false;
        entry.reason = "Not a VI Vedu car";
        return entry;
    }
    for (const std::string& code : series.events) {
        const game::EntryCheck check = sources.mode.entry.check_entry(code, *sold);
        const std::optional<game::EventRules> rules = sources.mode.entry.rules(code);
        // One barred event bars the whole series, and the loop stops there, so the reason shown is
        // that of the first such event. An event without rules bars nothing.
        if (rules && blocks(check)) {
            entry.allowed = false;
            entry.reason = blocking_reason(check, *rules);
            break;
        }
    }
    return entry;
}

}  // namespace

const std::vector<SpecPanel::SeriesEntry>& SpecPanel::entries(const PanelSources& sources,
                                                              const data::Car& car) {
    // Results are kept by car label for the panel's lifetime, so later changes to the career data
    // do not alter a car already looked up. References to std::map values survive later
    // insertions, so a returned list stays valid when other cars are added.
    if (const auto cached = events_.find(car.label); cached != events_.end()) {
        return cached->second;
    }
    const std::optional<game::GarageCar> sold = sources.mode.dealer.make_car(car.label);
    std::vector<SeriesEntry> list;
    for (const game::RaceSeries* series : sources.series) {
        // A series without events is left out of both the list and the total.
        if (!series->events.empty()) {
            list.push_back(series_entry(sources, *series, sold));
        }
    }
    return events_.emplace(car.label, std::move(list)).first->second;
}

float SpecPanel::render_events(Ui& ui, const PanelSources& sources, const data::Car& car,
                               float top) {
    const std::vector<SeriesEntry>& list = entries(sources, car);
    const auto allowed = std::ranges::count_if(list, &SeriesEntry::allowed);
    ui.text(kLeft, top,
            strprintf("As sold, this car may enter %d of %zu events.", static_cast<int>(allowed),
                      list.size()),
            colors::kText);
    float y = top + 14;
    std::string heading;
    const float room = ui.width - 284;
    for (const SeriesEntry& entry : list) {
        // A heading is drawn whenever the league differs from the entry before, so a league's
        // series must be adjacent in the source order to share one heading.
        if (entry.league != heading) {
            ui.text(kLeft, y + 4, entry.league, colors::kAccent);
            heading = entry.league;
            y += 17;
        }
        ui.fill_circle(255, y + 4, 3, entry.allowed ? colors::kGood : colors::kBad);
        ui.text(264, y, Ui::clip(entry.title, room), entry.allowed ? colors::kText : colors::kDim);
        y += 12;
        if (!entry.allowed && !entry.reason.empty()) {
            for (const std::string& line : Ui::wrap(entry.reason, room)) {
                ui.text(272, y, line, colors::kBad);
                y += 11;
            }
        }
    }
    // The height without the scroll offset: one league with one open series gives 14 + 17 + 12 + 4
    // = 47, and each line of a reason adds 11.
    return y - top + 4;
}

}  // namespace trov
