#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "data/database/car_database.h"
#include "race/cars/car_setup.h"
#include "race/screen/cars/paint_draw.h"
#include "race/screen/launch/own_launch.h"
#include "race/screen/replays/recording/recorded_colors.h"
#include "race/screen/results/race_texts.h"
#include "text/jis_table.h"

namespace trov {
class Vfs;
}

namespace trov::race {
struct CarColors;
class CarVisual;
class RaceField;
}  // namespace trov::race

namespace trov::race_screen {

class Launch;

/// What is raced beside the launch's own choices: the disc's car database, the player's car as the
/// database sets it up, the course file with its names, the disc's language, the unit that speeds
/// are shown in and the race menus' texts. Filled as the screen starts and as each race is built;
/// read by every part of the race. Owned by the race screen; main thread only.
struct RaceSetup {
    data::CarDatabase database;
    bool database_loaded = false;
    /// The launch's own event, opponents and second player, which each start begins from.
    OwnLaunch own_launch;
    race::CarSetup player_setup;
    std::string model_override;
    std::int32_t driver_side = 0;  ///< -1 the driver sits on the left, 1 on the right, 0 unknown.
    std::shared_ptr<const Bytes> course_bytes = std::make_shared<const Bytes>();
    std::string course_name;
    std::string course_label;
    std::string language;        ///< The disc's language code, which names its menu folders.
    text::JisTable jis;          ///< The disc's; empty when it has none.
    bool speed_in_miles = true;  ///< Speeds are shown, and the race reports them, in mph.
    /// Where the run's event, opponents and their paints came from: a watched replay's, else the
    /// launch's own.
    bool setup_from_replay = false;
    RaceTexts texts;

    /// The model the player's car is drawn with: the override, else the launch car's.
    std::string player_model(const Launch& launch) const;
    /// A car's name as the results show it.
    std::string car_display_name(const std::string& label, bool with_suffix) const;
    /// A race menu text by name, in the disc's language when it has one.
    std::string text(const Vfs* vfs, const char* name, const char* fallback, bool game_text);
    /// The launch's course is a dirt course, where a career race offers no free session.
    bool dirt_course(const Launch& launch) const;

    /// What the paints of the run's cars are drawn from.
    PaintFacts paint_facts(const Launch& launch) const;
    PaintedCar own_painted_car(const Launch& launch) const;
    std::vector<PaintedCar> opponent_painted_cars(const Launch& launch,
                                                  const race::RaceField& field) const;

    /// The launch's fixed paint as an index of the car's colour table, when the table has it: the
    /// paint the launch's plan takes.
    [[nodiscard]] std::optional<std::int32_t> player_paint(const Launch& launch,
                                                           const race::CarColors& colors,
                                                           const std::string& model) const;
    /// The side the player's driver sits on: the car database's word, else the body's shape.
    /// `wheel` names the wheels the car wears in place of its own, for the log.
    void note_driver_side(const race::CarVisual* visual, const std::string& wheel);
};

}  // namespace trov::race_screen
