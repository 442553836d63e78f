/*
 * Each frame, `update` turns the pad buttons and the stored pointer hits into cursor moves and one
 * command, and `render` draws the state that results. Both follow `replay_list_open_`: one branch
 * handles the saved replays, the other the course and car lists. The course and car indices belong
 * to the caller and change through references, while the replay cursor lives in the page. `render`
 * also rebuilds `pointer_rows_`, so the hits read by the next `update` refer to rows already on
 * screen. `read_saved_replay` stands apart and turns every read failure into text that the page
 * can show.
 */
#include "race/screen/menus/select_page.h"

#include <algorithm>
#include <utility>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/files/bounded_read.h"
#include "core/log/log.h"

namespace trov::race_screen {
namespace {

constexpr Color kHighlight = colors::kAccent;
constexpr Color kSelectedText = colors::kText;
constexpr Color kActiveBar = colors::kHover;
constexpr Color kInactiveBar{40, 44, 54, 255};
constexpr Color kError = colors::kBad;

// With `kVisibleRows` at 23, the bars end at 34 + 23 * 12 = 310, which keeps them above the error
// and gearbox line at 330. A change to the height or the row count has to keep that gap.
constexpr float kRowHeight = 12;
constexpr float kFirstText = 36;
constexpr float kFirstBar = 34;
/// As much of the reason as the line holds beside the gearbox.
constexpr std::size_t kErrorShown = 100;

bool pressed(const MenuInput& input, PadButton button) {
    return input.was_pressed(button);
}

// Cursors stop at the ends instead of wrapping: with 5 entries, 4 + 1 stays 4 and 0 - 1 stays 0.
// The empty list is handled first because `std::clamp` must not get an upper bound of -1 below its
// lower bound of 0.
std::int32_t clamp_index(std::int32_t index, std::int32_t count) {
    return count <= 0 ? 0 : std::clamp(index, 0, count - 1);
}

/// Takes a hit, leaving none behind.
XrList::Hit take(XrList::Hit& hit) {
    return std::exchange(hit, XrList::Hit{});
}

}  // namespace

SelectCommand SelectPage::update(const MenuInput& input, std::int32_t course_count,
                                 std::int32_t car_count, std::int32_t& course_index,
                                 std::int32_t& car_index) {
    // Both hits are emptied before the branch, whichever view is open, so a click acts in one
    // frame only and cannot carry over into the other view.
    const XrList::Hit hover = pointer_rows_.held(take(pointer_rows_.hover));
    const XrList::Hit tap = pointer_rows_.held(take(pointer_rows_.clicked));
    if (replay_list_open_) {
        return update_replays(input, hover, tap);
    }
    return update_choice(input, hover, tap, course_count, car_count, course_index, car_index);
}

SelectCommand SelectPage::update_replays(const MenuInput& input, XrList::Hit hover,
                                         XrList::Hit tap) {
    const auto count = static_cast<std::int32_t>(replay_files_.size());
    replay_cursor_ = clamp_index(replay_cursor_ + input.vertical(), count);
    // The tap comes after the hover, so the tapped row wins when the two differ. The replay view
    // borrows `kCourseList` as its id, matching what `render_replays` passes. The range check
    // matters because the rows on screen may still be those of the longer course list: a hit on
    // row 20 is ignored when there are 3 replays.
    for (const XrList::Hit hit : {hover, tap}) {
        if (hit.list == kCourseList && hit.index >= 0 && hit.index < count) {
            replay_cursor_ = hit.index;
        }
    }
    // Leaving is tested before choosing, so a back button pressed in the same frame as Cross or a
    // tap loads nothing.
    if (pressed(input, PadButton::Triangle) || pressed(input, PadButton::Circle)) {
        replay_list_open_ = false;
        return SelectCommand::none;
    }
    const bool tapped = tap.list == kCourseList && tap.index >= 0 && tap.index < count;
    if (count > 0 && (tapped || pressed(input, PadButton::Cross))) {
        // The entry is copied, so `chosen_replay` stays valid when `open_replays` later replaces
        // the list. The view stays open here; `close_replays` or `fail` shuts it once the outcome
        // of the load is known.
        chosen_replay_ = replay_files_[static_cast<std::size_t>(replay_cursor_)];
        return SelectCommand::load_replay;
    }
    return SelectCommand::none;
}

SelectCommand SelectPage::update_choice(const MenuInput& input, XrList::Hit hover, XrList::Hit tap,
                                        std::int32_t course_count, std::int32_t car_count,
                                        std::int32_t& course_index, std::int32_t& car_index) {
    // Back is tested before the counts, so the page can be left even when a list is empty.
    if (pressed(input, PadButton::Triangle)) {
        return SelectCommand::close_screen;
    }
    if (course_count <= 0 || car_count <= 0) {
        return SelectCommand::none;
    }
    // A tap here only moves the cursor and makes its list active, unlike in the replay view, where
    // it also loads. Driving still takes Cross or Start.
    for (const XrList::Hit hit : {hover, tap}) {
        if (hit.list == kCarList && hit.index >= 0 && hit.index < car_count) {
            car_index = hit.index;
            active_list_ = kCarList;
        } else if (hit.list == kCourseList && hit.index >= 0 && hit.index < course_count) {
            course_index = hit.index;
            active_list_ = kCourseList;
        }
    }
    // Horizontal movement is applied first, so a vertical step in the same frame moves the cursor
    // of the newly active list. The clamp keeps the value at 0 or 1: right on the car list changes
    // nothing.
    active_list_ = std::clamp(active_list_ + input.horizontal(), kCourseList, kCarList);
    if (active_list_ == kCourseList) {
        course_index = clamp_index(course_index + input.vertical(), course_count);
    } else {
        car_index = clamp_index(car_index + input.vertical(), car_count);
    }
    // The cursor moves above have already taken effect when a command is returned, so Cross
    // together with an arrow starts with the entry just reached. When several buttons go down at
    // once, the first test that matches wins.
    if (pressed(input, PadButton::Square)) {
        return SelectCommand::toggle_gearbox;
    }
    if (pressed(input, PadButton::Circle)) {
        return SelectCommand::open_replays;
    }
    if (pressed(input, PadButton::Cross) || pressed(input, PadButton::Start)) {
        return SelectCommand::start_drive;
    }
    return SelectCommand::none;
}

void SelectPage::take_pointer_event(const SDL_Event& event) {
    pointer_rows_.event(event);
}

void SelectPage::open_replays(std::vector<race::ReplayFile> files) {
    replay_files_ = std::move(files);
    replay_cursor_ = 0;
    replay_list_open_ = true;
}

// The replay view has to close as well, because `render` draws the error only under the course and
// car lists.
void SelectPage::fail(std::string message) {
    error_text_ = std::move(message);
    replay_list_open_ = false;
}

// This overwrites the text that `fail` set, so an empty `error` also clears an earlier replay
// failure.
void SelectPage::take_texts(std::string title, std::string error) {
    title_ = std::move(title);
    error_text_ = std::move(error);
}

void SelectPage::render(Ui& ui, const SelectList& courses, const SelectList& cars,
                        std::int32_t course_index, std::int32_t car_index, bool automatic) {
    // `render_list` appends an entry for each list it draws, so without this the rows of earlier
    // frames and of the other view would pile up and still take hits.
    pointer_rows_.rows.clear();
    if (replay_list_open_) {
        render_replays(ui);
        return;
    }
    ui.header(title_, "choose a course and a car");
    ui.text(12, 22, "COURSE", active_list_ == kCourseList ? kHighlight : colors::kDim);
    ui.text(262, 22, "CAR", active_list_ == kCarList ? kHighlight : colors::kDim);
    render_list(ui, courses, kCourseList, course_index, active_list_ == kCourseList, 8, 236, 228);
    render_list(ui, cars, kCarList, car_index, active_list_ == kCarList, 258, 370, 362);
    if (!error_text_.empty()) {
        ui.text(12, 330, error_text_.substr(0, kErrorShown), kError);
    }
    ui.text_right(628, 330, automatic ? "Gearbox: automatic" : "Gearbox: manual", colors::kDim);
    ui.footer(
        "{Arrows}: select  {Square}: AT/MT  {Circle}: replays  {Cross}: drive  {Triangle}: back");
}

void SelectPage::render_list(Ui& ui, const SelectList& list, int id, std::int32_t cursor,
                             bool active, float x, float width, float text_width) {
    const int first = pointer_rows_.first(id, cursor, kVisibleRows,
                                          Ui::list_window(list.count, cursor, kVisibleRows));
    // Limits the rows to what is left after `first`: 30 entries from 10 on give 20 rows, 5 entries
    // from 0 give 5, and a start past the end gives 0 instead of a negative count.
    const int shown = std::min(kVisibleRows, std::max(list.count - first, 0));
    for (int row = 0; row < shown; ++row) {
        const int index = first + row;
        const float y = kFirstText + kRowHeight * static_cast<float>(row);
        const bool selected = index == cursor;
        if (selected) {
            ui.fill(x, kFirstBar + kRowHeight * static_cast<float>(row), width, kRowHeight,
                    active ? kActiveBar : kInactiveBar);
        }
        ui.text(x + 4, y, Ui::clip(list.label(index), text_width),
                selected ? kSelectedText : colors::kDim);
    }
    // The pointer area uses the same origin, width and row height as the highlight bars, so what
    // is picked matches what is drawn. Any change to the bar layout must be made here too.
    pointer_rows_.rows.push_back({id, first, shown, x, x + width, kFirstBar, kRowHeight});
}

void SelectPage::render_replays(Ui& ui) {
    ui.header(title_, "saved replays");
    ui.text(12, 22, "REPLAY", kHighlight);
    const auto count = static_cast<std::int32_t>(replay_files_.size());
    // With no files no rows are registered, so the pointer has nothing to pick in this view.
    if (count == 0) {
        ui.text(12, kFirstText, "No saved replays (Pause > Save replay while driving).",
                colors::kDim);
    } else {
        const SelectList list{count, [this](std::int32_t i) {
                                  return replay_files_[static_cast<std::size_t>(i)].name;
                              }};
        render_list(ui, list, kCourseList, replay_cursor_, true, 8, 616, 608);
    }
    ui.footer("{Up/Down}: select  {Cross}: watch  {Circle}: back");
}

LoadedReplay read_saved_replay(const race::ReplayFile& file) {
    LoadedReplay loaded;
    // The list names each replay by its file's name, and so does the reason it cannot be read.
    const HostRead read = read_bounded_host_file(file.path, race::kLargestReplayFile);
    if (!read.bytes) {
        // A missing file gets the short text, as the name says enough; other failures add their
        // reason. The log line carries the full path and the reason in both cases.
        loaded.error = "cannot read " + file.name + (read.missing ? "" : ": " + read.reason);
        log_message(LogLevel::warning, "Replays: %s: %s", file.path.c_str(), read.reason.c_str());
        return loaded;
    }
    const std::optional<Bytes>& bytes = read.bytes;
    // A file that was read but does not parse leaves `replay` empty and passes the exception's
    // text on as the error, so the caller can tell success by `replay` alone.
    try {
        loaded.replay = race::Replay::parse(*bytes);
    } catch (const std::exception& failure) {
        loaded.error = failure.what();
    }
    return loaded;
}

std::string unknown_entries_text(std::string_view course, std::string_view car) {
    return "unknown course or car: " + std::string(course) + " / " + std::string(car);
}

}  // namespace trov::race_screen
