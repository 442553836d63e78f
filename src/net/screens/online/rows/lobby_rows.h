#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/car_rules.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/online/cars/car_choice.h"
#include "screens/pickers/car/car_picker.h"

namespace trov {

struct IniDocument;

/// The online screen's rows on the lobby page, its roster texts and the checks that guard readying
/// up and starting. The rows are built afresh on every call from what they are handed; the
/// component keeps only the player's gearbox and assist choices. Main thread only.
class LobbyRows {
public:
    enum RowId : std::int32_t {
        cpu_cars = 0,
        tire_wear = 1,
        car_rules = 2,
        allowed_tires = 3,
        change_car = 4,
        color = 5,
        my_tires = 6,
        car_setup = 7,
        transmission = 8,
        stability = 9,
        traction = 10,
    };

    /// What the rows read. The rules are those in force; the host's own ones and its tyre wear
    /// are what it sets.
    struct Context {
        net::Session& session;
        CarChoice& choice;
        CarChoice::Sources sources;
        const sim::exact::ProgramData* program = nullptr;
        game::CarRules rules;
        bool host_tire_wear = false;
        int room = 0;         ///< places for CPU cars on the lobby's course
        bool ready = false;   ///< this player is ready
        bool vexlin = false;  ///< skills on the three-level scale
        std::string_view disc_problem;
        /// The paints of an entry; none without the application.
        std::function<std::vector<PaintInfo>(const PickerCar&)> paints;
        /// The colour of a car's paint for roster chips; none when unknown.
        std::function<std::optional<std::uint32_t>(const std::string& label, int paint)> paint_rgb;
    };

    /// What a row action asks the screen to do.
    struct Command {
        enum class Kind {
            none,
            open_cpu_page,
            open_rules_page,
            open_tires_page,
            open_car_picker,
            open_tune_page,
            push_settings,  ///< the host's lineup or tyre wear changed
            announce,       ///< the player's car changed
            new_car,        ///< another car: its saved tune is read, then it is announced
            error,          ///< `text` goes to the status line
        };
        Kind kind = Kind::none;
        std::string text;
        int cpu_count = 0;  ///< for `push_settings` from the CPU row: the count asked for
        bool cpu_step = false;
    };

    bool manual = false;
    bool asm_on = true;
    bool tcs_on = true;

    static OnlineLobby::Layout layout();
    LobbyRow row(std::int32_t id, Context& context) const;
    /// Left and right (dx), L1 and R1 (dx of ten) and Cross on a row.
    Command action(std::int32_t id, int dx, bool cross, Context& context);

    /// The paint whose chip shows beside the colour row.
    static std::optional<PaintInfo> shown_paint(const Context& context);
    std::string car_warning(Context& context) const;
    static std::string car_problem(Context& context, int index);
    /// Why a list entry cannot be a CPU car; empty when it can.
    static std::string cpu_car_problem(Context& context, int index);
    static std::string entry_name(const PickerCar& entry);

    static RosterCar roster_car(Context& context, const net::Player& player);
    static std::string roster_extra_title(const net::Session& session);
    static std::vector<RosterExtra> roster_extras(Context& context, int first, int end);

    /// Reads the saved tyres and settings of the chosen car; a tune that no longer fits is
    /// dropped.
    static void load_tune(Context& context, const IniDocument& ini);

private:
    LobbyRow cpu_row(const Context& context) const;
    LobbyRow wear_row(const Context& context) const;
    LobbyRow car_row(Context& context) const;
    LobbyRow color_row(Context& context) const;
    LobbyRow tires_row(Context& context) const;
    LobbyRow setup_row(Context& context) const;
    /// The host's rows: the CPU cars and tyre wear, which only the host changes, and the pages
    /// of the car rules and the allowed tyres.
    static Command session_action(std::int32_t id, int dx, bool cross, bool hosting);
    /// The player's car, paint and tyres, which stay as they are once the player is ready.
    Command car_action(std::int32_t id, int dx, bool cross, Context& context);
    /// The car settings page, or why this car has none.
    static Command setup_command(const Context& context);
    Command step_car(Context& context, int dx);
    Command step_paint(Context& context, int dx);
    Command step_tires(Context& context, int dx);
};

}  // namespace trov
