#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "screens/pickers/course/lobby_course.h"

namespace trov {

class App;
class PickerArt;
class Ui;

/// The full-screen course chooser of the lobby and the event creator: one course at a time over
/// its still, with its logo, map, name and length, above a strip of course icons. The host owns
/// the list and keeps it alive and unchanged while the picker shows it, feeds its SDL events to
/// `pointer`, and calls `update` and `render` every frame until `update` says the choice is
/// made. Main thread only.
class CoursePicker {
public:
    enum Result { choosing = 0, chosen = 1, cancelled = 2 };
    /// Metres of a course id; 0 when unknown.
    using LengthOf = std::function<unsigned(const std::string&)>;

    CoursePicker() = default;

    void open(const std::vector<LobbyCourse>& list, int current, LengthOf length_of = {});
    void select(App& app, int course);
    /// Returns a `Result`; after `chosen` the choice is `index`.
    int update(App& app);
    void render(App& app, Ui& ui, PickerArt& art);

    /// The pointer targets of the last drawing.
    const HitList& hits() const { return hits_; }

    std::string title = "The host chooses the course";
    std::string back_label = "{Triangle}: back to the lobby";
    int index = 0;
    PointerInput pointer;

private:
    enum HitKind { course_cell = 0, strip_arrow = 1, footer_button = 2 };
    enum FooterAction { choose_action = 0, back_action = 1 };

    int count() const { return courses_ ? static_cast<int>(courses_->size()) : 0; }
    float strip_target() const;
    /// -1 while the pointer's actions leave the frame open, else the frame's result.
    int take_pointer(App& app);
    int tap(App& app, const PointerInput::Action& action);
    void drag(App& app, const PointerInput::Action& action);
    void scroll(App& app, float steps);

    void draw_empty(Ui& ui);
    void draw_stills(App& app, Ui& ui, PickerArt& art, float t);
    void draw_course(App& app, Ui& ui, PickerArt& art, float t);
    void draw_strip(App& app, Ui& ui, PickerArt& art);
    void draw_cell(App& app, Ui& ui, PickerArt& art, int course, float x);

    const std::vector<LobbyCourse>* courses_ = nullptr;
    LengthOf length_;
    int previous_ = -1;
    float strip_x_ = 0;
    int frames_ = 0;
    int fade_ = 100;
    int drag_anchor_ = -1;
    float wheel_rest_ = 0;
    HitList hits_;
};

/// The line under a course's name: its length, else whether it is a reversed layout.
std::string course_length_line(const std::string& id, unsigned metres);

}  // namespace trov
