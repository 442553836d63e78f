#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/screen.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "screens/event_creator/entry/dialog_wait.h"
#include "screens/event_creator/entry/text_entry.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/edit_state.h"
#include "screens/event_creator/events/event_picture.h"
#include "screens/event_creator/events/event_store.h"
#include "screens/event_creator/pages/desk.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/course/course_picker.h"
#include "screens/pickers/picker_art.h"

namespace trov {

/// Makes the player's own career events ("VI Vedu events"): single races or a championship with
/// courses, laps, opponents, prizes, car rules, a picture and an icon, saved as the mod
/// "my_events" that the career menus list, and exported as zips that install as mods. A thin
/// sequence over its parts: the disc's data, the edited event and its place, the store, the
/// pictures, the text entry, the file window, the pickers, and the page builders and their
/// drawing, which get a desk of those parts each frame. Main thread only.
class EventCreatorScreen : public Screen {
public:
    EventCreatorScreen() = default;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override;
    bool clickable(float x, float y) const override;

private:
    event_creator::Desk desk(App& app);
    void init(App& app);
    void update_page(App& app);
    /// The error frame's back actions.
    void error_input(App& app);
    void poll_dialog(App& app);
    void wait_input(App& app);
    void course_picker_input(App& app);
    void page_input(App& app);
    void act(event_creator::Desk& desk, const event_creator::Row& row, int step, bool cross);
    /// False when an action opened a text entry, a file window or another page.
    bool pointer_actions(App& app);
    void pointer_at(event_creator::Desk& desk, const PointerInput::Action& action);
    void render_error(Ui& ui);
    void top_bar(Ui& ui) const;
    std::string page_title() const;

    bool initialized_ = false;
    std::string error_;
    event_creator::CreatorData data_;
    event_creator::EditState edit_;
    std::optional<event_creator::EventStore> store_;
    std::vector<data::ModEventDef> events_;
    event_creator::EventPicture picture_ = event_creator::EventPicture::picture();
    event_creator::EventPicture icon_ = event_creator::EventPicture::icon();
    event_creator::TextEntry text_;
    event_creator::DialogWait dialog_;
    PickerArt art_;
    CarPicker car_picker_;
    CoursePicker course_picker_;
    PointerInput pointer_;
    HitList hits_;
    bool pad_driven_ = false;
};

}  // namespace trov
