#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "audio/cars/listener.h"
#include "audio/motor/engine_sound.h"
#include "sim/view/vehicle_state.h"

namespace trov::race {

/// The engines and wind of a race's opponents. Only the nearest few sound, which keeps a field of
/// any size within the mixer's voices. The owner stops it before loading it again.
class OpponentEngines {
public:
    struct Car {
        /// 0 for a silent car.
        std::uint16_t sound_id = 0;
        std::uint8_t variant = 0;
        /// A mod's sound folder, or empty.
        std::string host_dir{};
        float drag = 0.0f;
    };

    /// A car whose sound does not load stays silent.
    void load(const Vfs& vfs, std::span<const Car> cars, EngineBankCache* cache);
    /// `camera` is as for `sound_view`, and `followed` the opponent it shows, or -1. `shelters` may
    /// be empty.
    void update(VoiceMixer& mixer, const SoundListener& listener,
                std::span<const sim::VehicleState> states, double dt, int camera, int followed,
                std::span<const float> shelters = {});
    void stop(VoiceMixer& mixer);
    /// Its engine was heard in the last update.
    bool sounding(std::size_t opponent) const;

    int max_engines = 5;
    int max_winds = 2;

private:
    struct Opponent {
        EngineSound engine;
        EngineUnit wind;
        float drag = 0.0f;
        bool sounding = false;

        void stop(VoiceMixer& mixer);
    };

    /// For each car, how many are nearer; valid until the next call.
    const std::vector<int>& nearness_ranks(std::span<const sim::VehicleState> states, Vec3 to);

    std::vector<Opponent> opponents;
    /// The lists of the last ranking, reused so that an update allocates nothing.
    std::vector<float> distances_;
    std::vector<std::size_t> order_;
    std::vector<int> ranks_;
};

}  // namespace trov::race
