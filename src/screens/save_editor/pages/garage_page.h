#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"

namespace trov {
class App;
class Ui;
}  // namespace trov
namespace trov::game {
struct GarageCar;
struct ZvData;
}  // namespace trov::game

namespace trov::save_editor {

class EditorRows;
struct CareerTexts;
struct Notice;
struct OpenSave;

/// The odometer text in the unit shown: the speed-unit setting, else the career data's own.
std::string distance(const game::ZvData& data, double metres);

/// The Garage page: the garage list, a page per car, and the car picker that adds a car. It owns
/// which car's page shows and the picker with its list and art. Main thread only.
class GaragePage {
public:
    GaragePage(OpenSave& save, EditorRows& rows, const CareerTexts& texts, Notice& notice)
        : save_(save), rows_(rows), texts_(texts), notice_(notice) {}

    /// The list while no car's page shows, else the car's page.
    void build(App& app);
    void build_garage(App& app);
    void build_car();
    void open_picker(App& app);
    /// Back to the garage list with its row selected again.
    void close_car();

    /// The picker's frame; false once it has closed. A car chosen is added to the garage.
    bool update_picker(App& app);

    int car = -1;         ///< the garage car whose page shows, or -1
    int garage_row = -1;  ///< the list row to select again when the car page closes
    bool picking = false;
    std::vector<PickerCar> picker_cars;
    PickerArt art;
    CarPicker picker;

private:
    void garage_value_texts();
    void paint_row(game::GarageCar& car);
    void condition_rows(game::GarageCar& car);
    void add_chosen_car(App& app);

    OpenSave& save_;
    EditorRows& rows_;
    const CareerTexts& texts_;
    Notice& notice_;
    std::vector<std::string> garage_values_;
    std::uint64_t garage_values_revision_ = static_cast<std::uint64_t>(-1);
};

}  // namespace trov::save_editor
