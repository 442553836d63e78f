/*
 * Offers the prize cars that the save's results have earned and hands them over on request. The
 * row's count is cached by save revision; receiving awards the cars, reports the change to the
 * save and shows a notice of what was added and what the full garage kept out.
 */
#include "screens/save_editor/pages/prize_row.h"

#include "game/career/zv_mode.h"
#include "screens/save_editor/pages/career_texts.h"
#include "screens/save_editor/pages/notice.h"
#include "screens/save_editor/rows/editor_rows.h"
#include "screens/save_editor/rows/open_save.h"

namespace trov::save_editor {

// With no car added and two turned away it reads "Received 0 prize cars. The garage is full: 2 not
// received."
std::string prize_message(const std::vector<std::string>& added, std::int32_t not_received) {
    std::string text = added.size() == 1
                           ? "Received the " + added.front() + "."
                           : "Received " + std::to_string(added.size()) + " prize cars.";
    if (not_received > 0) {
        text += " The garage is full: " + std::to_string(not_received) + " not received.";
    }
    return text;
}

void PrizeRow::prize_row() {
    // The earned prizes are counted again only when the revision has moved on, not on each build.
    if (prize_revision_ != save_.revision) {
        prize_revision_ = save_.revision;
        prizes_waiting_ = save_.mode->prizes.earned_prizes().size();
    }
    const bool full = save_.state().garage.size() >= game::kGarageLimit;
    const std::string help =
        full && prizes_waiting_ > 0
            ? "The garage is full (200 cars)."
            : "The prize cars these results have earned and not received: series and "
              "championships won, licenses all gold, leagues complete.";
    Row& row = rows_.action(
        "Receive prize cars", help,
        prizes_waiting_ == 0 ? "None waiting" : std::to_string(prizes_waiting_) + " waiting",
        [this] { receive(); });
    row.enabled = !full && prizes_waiting_ > 0;
}

void PrizeRow::receive() {
    game::ZvMode& mode = *save_.mode;
    const std::vector<std::int32_t> added = mode.prizes.award_earned_prizes();
    // The skipped count lives in the prize object, so it is read and then cleared to keep it out
    // of the next report.
    const std::int32_t not_received = mode.prizes.prizes_skipped;
    mode.prizes.prizes_skipped = 0;
    // Nothing was awarded or turned away, so the save is not reported as changed.
    if (added.empty() && not_received == 0) {
        return;
    }
    std::vector<std::string> names;
    for (const std::int32_t index : added) {
        if (index >= 0 && static_cast<std::size_t>(index) < mode.state.garage.size()) {
            names.push_back(
                texts_.car_name(mode.state.garage[static_cast<std::size_t>(index)].code));
        } else {
            // An empty name keeps one entry per added car, as the message counts the entries.
            names.emplace_back();
        }
    }
    save_.changed();
    notice_.show(prize_message(names, not_received));
}

}  // namespace trov::save_editor
