#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/widgets.h"
#include "core/maths/ui_rect.h"
#include "sim/build/race_config.h"

namespace trov {

class App;
class CarPicker;
class PickerArt;
class Ui;
struct HitList;
struct IniDocument;
struct PickerCar;
struct PointerInput;

namespace data {
class CarDatabase;
}

/// The CPU lineup of a custom race: up to 31 opponents, each a car, a paint and a skill, and the
/// place among them where the player starts. A screen lists it as numbered setup rows: 0 the
/// opponent count, 1 the player's place, 2 the skill for all, and from 3 on the places of the grid
/// in start order, one of them the player's. The quick race and the online lobby own one each; the
/// car list, art and picker they attach must outlive its use. Main thread only.
class OpponentGrid {
public:
    static constexpr int kMaxCars = 31;
    /// What `who` and `action` answer for the player's own row.
    static constexpr int kPlayer = 31;

    struct Car {
        std::string label;  ///< the car's key in the owner's list
        int index = -1;     ///< into the attached cars; -1 without a car
        int paint = 0;
        int skill = 1;
    };

    /// Where `render_row` registers its rectangles.
    struct Hits {
        HitList* list = nullptr;
        const PointerInput* pointer = nullptr;
        int row_kind = 0;
        int minus_kind = 1;
        int plus_kind = 2;
        int item = 0;
    };

    /// Colours of a themed list; `Color` values.
    struct RowTheme {
        Color background;
        Color selected_background;
        Color outline;
        ValueArrowStyle minus;
        ValueArrowStyle plus;
    };

    using Lookup = std::function<int(const std::string& label)>;

    static const char* skill_name(int level, bool vexlin);
    /// The disc race whose CPU drivers drive at that level: "ANST0001" for level 1 on a road.
    static std::string skill_race(int level, bool dirt);
    static std::optional<sim::exact::DriverOverrides> skill_driver(
        const data::CarDatabase& database, int level, bool dirt);
    /// 1st, 2nd, 3rd, 4th, 11th, 21st, 112th.
    static std::string ordinal(int n);
    /// "label:paint:skill", with the missing parts at their defaults.
    static Car parse(const std::string& value);
    static int place_in(const IniDocument& ini, const std::string& section);
    static std::vector<std::string> labels(const IniDocument& ini, const std::string& section);

    void attach(const std::vector<PickerCar>& car_list, PickerArt& picture_art,
                CarPicker& car_picker, Lookup car_lookup);
    void set_vexlin_levels(bool on);
    void read(const IniDocument& ini, const std::string& section);
    void write(IniDocument& ini, const std::string& section) const;
    void set_place(int row, Car car);
    void set_car(int opponent, int car, int car_paint);
    /// Gives every row without a car one of `car_labels` in turn, else the player's car.
    void fill(App& app, const std::vector<std::string>& car_labels, int player, int wanted);
    int paint_count(App& app, int car) const;
    int shown() const;
    /// -1 for the setting rows, `kPlayer` for the player's, else the opponent.
    int who(int row) const;
    /// Left (dir < 0), Right (dir > 0) or Cross (dir 0) on a setup row: the opponent whose car
    /// the caller is to pick, `kPlayer` for the player's car, or -1.
    int action(int row, int dir, bool pick);
    void render_row(App& app, Ui& ui, int row, const UiRect& rect, bool selected, const Hits& hits,
                    const RowTheme* theme) const;

    std::array<Car, kMaxCars> rows{};
    std::vector<int> order;  ///< opponents by start place; used only while it has `shown` entries
    int count = 0;
    int limit = kMaxCars;
    int place = kMaxCars;
    int min_count = 1;
    bool locked = false;
    bool vexlin_levels = false;
    std::string count_label = "Opponents";
    std::string place_label = "Your place";
    std::string player_label;
    int player_car = 0;
    int player_paint = 0;

private:
    int levels() const { return vexlin_levels ? 3 : 4; }
    int clamp_skill(int skill) const;
    int player_row() const;
    int find(const std::string& label) const;
    std::string key_of(int car) const;
    void render_setting(Ui& ui, int row, const UiRect& rect, bool selected, const Hits& hits,
                        const RowTheme* theme) const;
    void render_place(App& app, Ui& ui, int row, const UiRect& rect, bool selected,
                      const Hits& hits, const RowTheme* theme) const;
    /// A place's car: its icon, its name, lit when selected or the player's, and its paint where
    /// it has a choice of them.
    void render_car(App& app, Ui& ui, const UiRect& rect, const PickerCar& car, int paint, bool lit,
                    bool player) const;
    void render_skill(Ui& ui, int skill, const UiRect& rect, const Hits& hits,
                      const RowTheme* theme) const;

    const std::vector<PickerCar>* cars_ = nullptr;
    PickerArt* art_ = nullptr;
    CarPicker* picker_ = nullptr;
    Lookup lookup_;
};

}  // namespace trov
