#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/input/xr_list.h"
#include "race/replay/replay_storage.h"

namespace trov {
struct MenuInput;
class Ui;
}  // namespace trov

namespace trov::race_screen {

/// What the selection page asks the race screen to do after a frame.
enum class SelectCommand : std::uint8_t {
    none,
    close_screen,    ///< Triangle on the choice of course and car.
    toggle_gearbox,  ///< Square.
    open_replays,    ///< Circle: the screen lists its replay folder into `replay_files`.
    start_drive,     ///< Cross or Start, with the chosen course and car.
    load_replay,     ///< A saved replay was chosen: `chosen_file`.
};

/// One list as the page shows it.
struct SelectList {
    std::int32_t count = 0;
    std::function<std::string(std::int32_t)> label;
};

/// The stand-alone time trial's first page: a course list and a car list, and a view of the saved
/// replays. It keeps which list is active and the saved-replays view; the screen keeps the lists
/// and the chosen entries and carries out the commands. Owned by the race screen; main thread
/// only.
class SelectPage {
public:
    /// List ids for pointer hits.
    static constexpr int kCourseList = 0;
    static constexpr int kCarList = 1;
    static constexpr int kVisibleRows = 23;

    SelectCommand update(const MenuInput& input, std::int32_t course_count, std::int32_t car_count,
                         std::int32_t& course_index, std::int32_t& car_index);
    void render(Ui& ui, const SelectList& courses, const SelectList& cars,
                std::int32_t course_index, std::int32_t car_index, bool automatic);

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

    std::int32_t select_column = 0;
    std::vector<race::ReplayFile> replay_files;
    std::int32_t replay_cursor = 0;
    race::ReplayFile chosen_file;
    XrList select_rows;

private:
    SelectCommand update_replays(const MenuInput& input, XrList::Hit hover, XrList::Hit tap);
    SelectCommand update_choice(const MenuInput& input, XrList::Hit hover, XrList::Hit tap,
                                std::int32_t course_count, std::int32_t car_count,
                                std::int32_t& course_index, std::int32_t& car_index);
    void render_replays(Ui& ui);
    void render_list(Ui& ui, const SelectList& list, int id, std::int32_t cursor, bool active,
                     float x, float width, float text_width);

    std::string title_ = "TIME TRIAL";
    bool replay_list_open_ = false;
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
