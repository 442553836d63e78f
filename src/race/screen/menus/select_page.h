#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/input/xr_list.h"
#include "race/replay/replay_storage.h"

union SDL_Event;

namespace trov {
class MenuInput;
class Ui;
}  // namespace trov

namespace trov::race_screen {

/// What the selection page asks the race screen to do after a frame.
enum class SelectCommand : std::uint8_t {
    none,
    close_screen,    ///< Triangle on the choice of course and car.
    toggle_gearbox,  ///< Square.
    open_replays,    ///< Circle: the screen lists its replay folder for `open_replays`.
    start_drive,     ///< Cross or Start, with the chosen course and car.
    load_replay,     ///< A saved replay was chosen: `chosen_replay`.
};

/// One list as the page shows it.
struct SelectList {
    std::int32_t count = 0;
    std::function<std::string(std::int32_t)> label;
};

/// The stand-alone time trial's first page: a course list and a car list, and a view of the saved
/// replays. It keeps which list is active, the saved-replays view with its cursor and the replay
/// chosen there, and the rows the VR pointer can pick; the screen keeps the lists and the chosen
/// entries and carries out the commands. Owned by the race screen; main thread only.
class SelectPage {
public:
    /// List ids for pointer hits.
    static constexpr int kCourseList = 0;
    static constexpr int kCarList = 1;
    static constexpr int kVisibleRows = 23;

    /// The frame's buttons, and the VR pointer's moves and clicks since the last one: the arrows
    /// and the pointer move the cursors, and the buttons give the command.
    SelectCommand update(const MenuInput& input, std::int32_t course_count, std::int32_t car_count,
                         std::int32_t& course_index, std::int32_t& car_index);
    void render(Ui& ui, const SelectList& courses, const SelectList& cars,
                std::int32_t course_index, std::int32_t car_index, bool automatic);
    /// A move or click of the VR pointer over the rows that the last `render` drew, for the next
    /// `update`.
    void take_pointer_event(const SDL_Event& event);

    /// The replay folder's files, newest first; the view opens at the first.
    void open_replays(std::vector<race::ReplayFile> files);
    /// A replay that could not be loaded: the reason shows under the lists.
    void fail(std::string message);
    /// The chosen replay plays: its view closes.
    void close_replays() { replay_list_open_ = false; }
    bool replays_open() const { return replay_list_open_; }
    /// The header's kind of run that Cross drives, and the reason under the lists that the last
    /// start failed for (empty for none), as the next `render` shows them.
    void take_texts(std::string title, std::string error);
    const std::string& error_text() const { return error_text_; }
    /// The saved replay that the last `SelectCommand::load_replay` chose.
    const race::ReplayFile& chosen_replay() const { return chosen_replay_; }

private:
    SelectCommand update_replays(const MenuInput& input, XrList::Hit hover, XrList::Hit tap);
    SelectCommand update_choice(const MenuInput& input, XrList::Hit hover, XrList::Hit tap,
                                std::int32_t course_count, std::int32_t car_count,
                                std::int32_t& course_index, std::int32_t& car_index);
    void render_replays(Ui& ui);
    void render_list(Ui& ui, const SelectList& list, int id, std::int32_t cursor, bool active,
                     float x, float width, float text_width);

    std::string title_ = "TIME TRIAL";
    /// The list that the arrows move in: `kCourseList` or `kCarList`.
    std::int32_t active_list_ = kCourseList;
    bool replay_list_open_ = false;
    std::vector<race::ReplayFile> replay_files_;
    std::int32_t replay_cursor_ = 0;
    race::ReplayFile chosen_replay_;
    XrList pointer_rows_;
    std::string error_text_;
};

/// Reads and checks a saved replay for the page: the replay, or the text to show.
struct LoadedReplay {
    std::optional<race::Replay> replay;
    std::string error;
};
LoadedReplay read_saved_replay(const race::ReplayFile& file);

/// Points the lists at a replay's course and car: the last entry of each with that id. A course
/// that the list lacks but the disc has (`course_exists`) is added under its id, whatever the car.
/// False, with neither index changed, when either is still missing. `Course` has the fields name
/// and label, `Car` an id.
template <class Course, class Car, class Exists>
bool select_entries(const std::string& course, const std::string& car, std::vector<Course>& courses,
                    const std::vector<Car>& cars, std::int32_t& course_index,
                    std::int32_t& car_index, const Exists& course_exists) {
    std::int32_t found_course = -1;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        if (courses[i].name == course) {
            found_course = static_cast<std::int32_t>(i);
        }
    }
    std::int32_t found_car = -1;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].id == car) {
            found_car = static_cast<std::int32_t>(i);
        }
    }
    if (found_course < 0 && course_exists(course)) {
        courses.push_back({course, course});
        found_course = static_cast<std::int32_t>(courses.size() - 1);
    }
    if (found_course < 0 || found_car < 0) {
        return false;
    }
    course_index = found_course;
    car_index = found_car;
    return true;
}

/// The text that a replay of an unknown course or car shows.
std::string unknown_entries_text(std::string_view course, std::string_view car);

}  // namespace trov::race_screen
