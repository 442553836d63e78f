#pragma once

#include <memory>
#include <optional>

#include "core/bytes/bytes.h"
#include "core/maths/random.h"
#include "pad/control_inputs.h"
#include "sim/spec/engine_condition.h"
#include "sim/view/track_pose.h"

namespace trov::sim::exact {
struct RaceRecord;
}

namespace trov::race {

/// Replay files store the numbers.
enum class ReplayKind : std::uint8_t {
    none = 0,
    time_trial = 1,
    arcade = 2,
    battle = 3,
    career = 4,
    license = 5,
    practice = 6,
    online = 7,
};

/// "-" for a kind without a name.
const char* replay_kind_name(ReplayKind kind);

/// The rules and the second car of a two-player battle.
struct ReplayBattle {
    int laps = 0;
    int boost = 0;  ///< 0 off, 1 low, 2 high.
    float handicap = 0;
    bool tire_damage = false;
    std::string model;
    std::string wheel;
    int paint = 1;

    bool operator==(const ReplayBattle&) const = default;
};

/// A replay that is whole, but from before races were recorded as they are now.
class ReplayTooOld : public FormatError {
public:
    ReplayTooOld()
        : FormatError("This replay was recorded with an older version and cannot be played.") {}
};

/// Everything needed to show a finished race again. A plain value; copies share the record.
struct Replay {
    /// A paint from a mod, described so that another installation can find or remake it.
    struct CustomColor {
        static constexpr std::uint8_t kPlayer = 0;  ///< The opponents follow from 1 on.
        static constexpr std::uint8_t kSecondCar = 255;

        std::uint8_t slot = kPlayer;
        std::string car;        ///< Its paint key.
        bool recreate = false;  ///< It may be remade from `rgb`.
        int rgb = 0;            ///< Red is in the low byte.
        std::uint8_t paint_index = 0;
        std::string livery;  ///< Empty for a plain colour.

        bool operator==(const CustomColor&) const = default;
    };

    /// A file holds no more than these.
    static constexpr std::size_t kMaxOpponents = 64;
    static constexpr std::size_t kMaxColors = kMaxOpponents + 2;

    std::string course;
    std::string car;
    bool automatic = true;
    int paint = 0;
    double tick_rate = 60;
    TrackPose start;

    // By tick. `inputs` sets the replay's length; the others may be shorter.
    std::vector<sim::ControlInputs> inputs;
    std::vector<std::uint8_t> driver_kinds;  ///< Who drove: 0, 1, 5 or 8, as `DriverKind` has it.
    std::vector<std::uint8_t> reverse;
    std::vector<std::uint8_t> second_reverse;

    double best_lap = -1;              ///< Seconds; negative for none.
    std::uint32_t best_lap_start = 0;  ///< These two are ticks.
    std::uint32_t best_lap_end = 0;
    Vec3 final_position;  ///< Where a faithful playback leaves the player's car.
    std::string event;    ///< Empty for a free run.
    std::vector<std::string> opponents;
    std::vector<int> opponent_paints;
    std::vector<CustomColor> colors;
    std::string second_car;  ///< Empty unless two players raced.
    std::vector<sim::ControlInputs> second_inputs;
    float start_speed = 0;  ///< m/s
    std::uint32_t random_state = GameRandom().state;
    std::string title;  ///< Given by the user.
    ReplayKind kind = ReplayKind::none;
    int laps = 0;
    double total_time = -1;  ///< Seconds; negative when unknown.
    float power_ps = 0;
    std::string model;  ///< These two are empty for the car's own.
    std::string wheel;
    std::uint64_t recorded_at = 0;  ///< Seconds since the Unix epoch; 0 when unknown.
    sim::EngineCondition engine;
    std::optional<bool> setup_flag;  ///< What the launch decided, so that playback need not.
    std::optional<ReplayBattle> battle;
    std::shared_ptr<const sim::exact::RaceRecord> record;  ///< Without it there is nothing to play.

    /// Whatever the file cannot hold is cut or clamped.
    Bytes serialize() const;

    /// Throws FormatError, or ReplayTooOld. Custom paints become indices of the current set, which
    /// may gain colours by it.
    static Replay parse(ByteSpan bytes);

    bool operator==(const Replay&) const = default;
};

/// The inputs as a replay file gives them back.
sim::ControlInputs quantize(const sim::ControlInputs& inputs);

}  // namespace trov::race
