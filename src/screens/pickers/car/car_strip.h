#pragma once

#include <vector>

namespace trov {

class App;
class PickerArt;
class Ui;
struct HitList;
struct PickerCar;
struct PointerInput;

/// The car picker's strip of a group's cars under the turning car: icons 55 units apart that
/// glide to keep the current car in view. It owns only that glide. Main thread only.
class CarStrip {
public:
    /// What the strip shows and where its targets go.
    struct View {
        const std::vector<PickerCar>& cars;
        const std::vector<int>& group;  ///< indexes into `cars`
        int pos = 0;                    ///< the current car's place in `group`
        int frames = 0;                 ///< since the current car changed; the icon pulses
        int cell_kind = 0;              ///< the hit id of a car's cell, valued its place
        int arrow_kind = 0;             ///< the hit id of the arrows, valued -1 or +1
    };

    /// Where the first cell stands: a short strip is centred, a long one keeps the current car
    /// in the middle until an end reaches the screen's edge.
    static float target(int cars, int pos);

    /// Places the strip at its target at once.
    void jump_to(int cars, int pos) { x_ = target(cars, pos); }

    void draw(App& app, Ui& ui, PickerArt& art, HitList& hits, const PointerInput& pointer,
              const View& view);

private:
    void draw_cell(App& app, Ui& ui, PickerArt& art, HitList& hits, const PointerInput& pointer,
                   const View& view, int position, float x) const;

    float x_ = 0;
};

}  // namespace trov
