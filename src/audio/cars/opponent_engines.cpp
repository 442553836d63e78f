/*
 * Gives the nearest opponents an engine sound and the very nearest wind as well. `load` builds one
 * entry per car, and `update` matches these to the states by index, ranks the cars by distance,
 * feeds those within the limits and stops the others. The limits are checked anew at each update,
 * so a car that drops back gives up its voices and one that comes closer starts.
 */
#include "audio/cars/opponent_engines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "audio/cars/wind_sound.h"

namespace trov::race {
void OpponentEngines::load(const Vfs& vfs, std::span<const Car> cars, EngineBankCache* cache) {
    opponents.clear();
    for (const Car& car : cars) {
        Opponent& opponent = opponents.emplace_back();
        // A silent car still takes an entry, so that later indices keep matching the states; its
        // engine stays unloaded, which `update` checks.
        if (car.sound_id != 0) {
            opponent.engine.load(vfs, car.sound_id, car.variant, nullptr, car.host_dir, cache);
        }
        opponent.wind.load(vfs, kWindBankPath, nullptr, cache);
        opponent.drag = car.drag;
    }
}

void OpponentEngines::update(VoiceMixer& mixer, const SoundListener& listener,
                             std::span<const sim::VehicleState> states, double dt, int camera,
                             int followed, std::span<const float> shelters) {
    states = states.first(std::min(states.size(), opponents.size()));
    const std::vector<int>& ranks = nearness_ranks(states, listener.position);
    for (std::size_t i = 0; i < states.size(); ++i) {
        Opponent& opponent = opponents[i];
        if (ranks[i] >= max_engines || !opponent.engine.loaded()) {
            opponent.stop(mixer);
            continue;
        }
        const sim::VehicleState& state = states[i];
        // `cmp_equal` compares by value, so a `followed` of -1 matches no index.
        const SoundView view = sound_view(camera, std::cmp_equal(i, followed));
        // Heard from on board, the car is centred on the listener. The pitch still uses the true
        // positions.
        const Vec2 offset =
            view == SoundView::onboard_own ? Vec2() : listener.offset_of(state.position);
        const float pitch = listener.pitch_of(state.position, state.velocity);

        opponent.sounding = true;
        opponent.engine.view = view;
        opponent.engine.gain = distance_gain(offset.x, offset.y);
        opponent.engine.set_position(offset.x, offset.y);
        opponent.engine.update(mixer, state.rpm, state.throttle, dt, pitch);
        if (ranks[i] < max_winds) {
            // Without a shelter value the car counts as fully exposed.
            const float shelter = i < shelters.size() ? shelters[i] : 0.0f;
            const auto wind = car_sound::wind(state.speed_kmh / 3.6f, shelter, opponent.drag);
            update_wind(opponent.wind, mixer, wind, view, offset, pitch);
        } else {
            opponent.wind.stop(mixer);
        }
    }
}

void OpponentEngines::Opponent::stop(VoiceMixer& mixer) {
    // The flag makes this free for a car that is already silent, as it is called for each distant
    // one at every update.
    if (std::exchange(sounding, false)) {
        engine.stop(mixer);
        wind.stop(mixer);
    }
}

const std::vector<int>& OpponentEngines::nearness_ranks(std::span<const sim::VehicleState> states,
                                                        Vec3 to) {
    distances_.clear();
    for (const sim::VehicleState& state : states) {
        const float distance = length(state.position - to);
        // NaN has no order and would break the sort; as infinity it ranks last.
        distances_.push_back(std::isnan(distance) ? INFINITY : distance);
    }
    // Equal distances go by index, as a stable sort would order them, but without its buffer.
    order_.resize(states.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::ranges::sort(order_, [this](std::size_t a, std::size_t b) {
        return std::pair(distances_[a], a) < std::pair(distances_[b], b);
    });
    ranks_.resize(states.size());
    // Turns the order round into a rank per car: distances 30, 10, 20 give the order 1, 2, 0 and
    // the ranks 2, 0, 1.
    for (std::size_t rank = 0; rank < order_.size(); ++rank) {
        ranks_[order_[rank]] = static_cast<int>(rank);
    }
    return ranks_;
}

void OpponentEngines::stop(VoiceMixer& mixer) {
    for (Opponent& opponent : opponents) {
        opponent.stop(mixer);
    }
}

bool OpponentEngines::sounding(std::size_t opponent) const {
    return opponent < opponents.size() && opponents[opponent].sounding;
}

}  // namespace trov::race
