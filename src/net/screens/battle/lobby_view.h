#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/screens/lobby/parts/hooks/game_view.h"
#include "net/screens/online/cars/car_choice.h"
#include "net/screens/online/cars/remote_cars.h"
#include "net/screens/online/rows/lobby_rows.h"

namespace trov {

class AppLink;
class CarPicker;
class CarTurntable;
class GridSizes;
class PickerArt;
class RulePages;
struct DiscPhysics;

namespace lobby {
class RaceChoice;
}

/// What the online lobby shows of the game: the start page's assist rows, the lobby rows, the
/// course and car cards, the roster's cars and CPU lines, and the checks on this player's car and
/// on the others'. It also gathers what the rows and side pages read at one moment. It keeps no
/// state of its own: everything it shows is read afresh from the screen's parts. Main thread
/// only.
class LobbyView final : public lobby::GameView {
public:
    /// What the view reads. All of it is the screen's and outlives the view.
    struct Parts {
        AppLink& app;
        net::Session& session;
        const lobby::RaceChoice& race;
        const data::CarDatabase& db;
        const DiscPhysics& disc;
        CarChoice& choice;
        LobbyRows& rows;
        const RulePages& rules;
        GridSizes& grid_sizes;
        PickerArt& art;
        CarTurntable& turntable;
        const CarPicker& picker;
    };

    explicit LobbyView(const Parts& parts) : parts_(parts) {}

    /// The car list's sources: the database, the disc and the career, when they are there.
    CarChoice::Sources sources() const;
    /// What the rows and side pages read now: the rules in force, the room for CPU cars on the
    /// lobby's course, this player's readiness and the disc's physics.
    LobbyRows::Context context();
    /// The others' cars, as the ready and start checks read them.
    RemoteCars remote_cars();
    /// A course's length in metres from the career's course records; 0 when unknown.
    unsigned course_length(const std::string& course) const;
    /// The car list's classes, as the rules in force give them, for the car picker's groups.
    void assign_car_classes();

    std::string start_hint() override;
    std::vector<LobbyRow> start_rows() override;
    /// Row 0 toggles the stability assist, any other the traction assist.
    void start_row_action(std::int32_t id, int step) override;

    lobby::Layout lobby_layout() override;
    LobbyRow lobby_row(std::int32_t value) override;
    /// The paint chip beside the colour row.
    void draw_row_extra(Ui& ui, std::int32_t value, float y, float x, bool adjustable) override;
    std::string car_warning() override;
    void draw_course_card(Ui& ui, const std::string& course, const UiRect& rect) override;
    std::string car_card_name() override;
    /// The chosen car on the turntable, else its icon.
    void draw_car_card(Ui& ui, const UiRect& rect) override;

    std::string roster_label() override;
    std::int32_t roster_paint() override;
    RosterCar roster_car(const net::Player& player) override;
    std::string roster_extra_title() override;
    std::int32_t roster_extra_count() override;
    std::vector<RosterExtra> roster_extras(int first, int end) override;

    std::string ready_problem() override;
    /// The host's course first, when this disc lacks it, then the others' cars.
    std::string remote_problem() override;

private:
    /// The colour of a car's paint for the roster's chips; none when unknown.
    std::optional<std::uint32_t> paint_rgb(const std::string& label, int paint);

    Parts parts_;
};

}  // namespace trov
