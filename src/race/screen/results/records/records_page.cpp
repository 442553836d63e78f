/*
 * Reads a course's records and their car names when the page opens, then passes them to the panel
 * on each draw. The replays are read again on every open, the panel's page is loaded at most once.
 */
#include "race/screen/results/records/records_page.h"

#include "disc/vfs.h"
#include "text/codec.h"

namespace trov::race_screen {
namespace {

/// The newest saved replays that are read for the course's records.
constexpr std::size_t kRecordFiles = 40;

}  // namespace

void RecordsPage::open(const std::string& folder, const std::string& course,
                       const std::function<std::string(const std::string& car)>& car_name,
                       const Vfs* vfs, SDL_Renderer* renderer, const std::string& language) {
    entries_ = course_records(folder, course, kRecordEntries, kRecordFiles);
    car_names_.clear();
    for (const RecordEntry& entry : entries_) {
        car_names_.push_back(car_name(entry.car));
    }
    // The flag is set before loading, so a failed load isn't repeated; without a `vfs` a later
    // open can still load.
    if (!panel_loaded_ && vfs) {
        panel_loaded_ = true;
        panel_.load(*vfs, renderer, language);
    }
}

void RecordsPage::draw(text::GameFonts& fonts, const std::string& course_label,
                       const SDL_FRect& frame) {
    panel_.draw(fonts, entries_, car_names_, text::game_text_to_utf8(course_label), frame);
}

}  // namespace trov::race_screen
