#pragma once

#include <string>
#include <vector>

#include "data/mod_files/mod_event_def.h"
#include "screens/event_creator/entry/dialog_wait.h"
#include "screens/event_creator/events/edit_state.h"
#include "screens/event_creator/pages/row.h"

namespace trov {

class App;
class CarPicker;
class CoursePicker;
class PickerArt;

namespace event_creator {

class CreatorData;
class EventPicture;
class EventStore;
class TextEntry;

/// What the page builders read and change: the disc's data, the edited event with its place,
/// the store, the pictures, the text entry, the file window and the pickers. The screen owns
/// every part and hands the pages this for one frame. Main thread only.
struct Desk {
    App& app;
    CreatorData& data;
    EditState& edit;
    const EventStore& store;
    std::vector<data::ModEventDef>& events;
    EventPicture& picture;
    EventPicture& icon;
    TextEntry& text;
    DialogWait& dialog;
    PickerArt& art;
    CarPicker& car_picker;
    CoursePicker& course_picker;
    bool pad_driven = false;  ///< the row's action came from buttons, not the pointer
};

// The rows of each page (one file each).
std::vector<Row> build_rows(Desk& desk);
std::vector<Row> list_rows(Desk& desk);
std::vector<Row> event_rows(Desk& desk);
std::vector<Row> race_rows(Desk& desk);
std::vector<Row> pool_rows(Desk& desk);
std::vector<Row> entry_rows(Desk& desk);
std::vector<Row> prize_rows(Desk& desk);
std::vector<Row> points_rows(Desk& desk);
std::vector<Row> rule_rows(Desk& desk);
std::vector<Row> allowed_rows(Desk& desk);

/// The "< Back" button of every page.
Row back_row(Desk& desk);
/// Cancel, which puts back what the page held when it opened, and Save.
void editing_buttons(Desk& desk, std::vector<Row>& rows);
/// A press-twice row's press: the first arms the row and sounds, the second disarms it and is the
/// one that acts. True on the second.
bool second_press(Desk& desk);
/// Triangle: the parent page, or out of the screen from the list.
void go_back(Desk& desk);

// Storing and opening events.
void persist(Desk& desk);
void new_event(Desk& desk);
void edit_event(Desk& desk, std::size_t index);
void delete_event(Desk& desk);
void add_race(Desk& desk);
void remove_race(Desk& desk);
/// Runs the car picker and applies its choice by what it was opened for.
void update_cars(Desk& desk);
void open_cars(Desk& desk, Pick pick, int car, int paint);
void open_courses(Desk& desk);

// Files.
void open_dialog(Desk& desk, DialogWait::Kind kind, const std::string& suggested);
void load_picture(Desk& desk, const std::string& path, const std::string& name);
void export_event(Desk& desk);
void write_export(Desk& desk, const std::string& path, const std::string& name);

// What several pages and the side panel show.
std::string ordinal(int n);
std::string rules_summary(const data::ModEventDef& event);
std::string race_summary(const Desk& desk, const data::ModEventRace& race);
/// The disc car behind an opponent entry: a tune's car, a variant's base car, or the car itself.
std::string entry_car(const CreatorData& data, const data::ModEventDef& event,
                      const data::ModEventCar& entry);
std::string entry_car(const Desk& desk, const data::ModEventCar& entry);
std::string entry_name(const Desk& desk, const data::ModEventCar& entry);
std::string entry_facts(const Desk& desk, const data::ModEventCar& entry);
std::string points_summary(const data::ModEventDef& event);
std::string prize_line(const Desk& desk, const data::ModEventDef& event);
/// Whether car i of the picker cars, as the dealers sell it, may enter the edited event.
bool may_enter(Desk& desk, std::size_t car, bool use_filters, bool use_list);

}  // namespace event_creator
}  // namespace trov
