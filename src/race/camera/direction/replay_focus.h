#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace trov::race {

/// Which car a replay of several cars follows, and with which partner: it finds battles between
/// cars that run close together, keeps an interest score for each car and proposes the most
/// interesting one when the time is ripe. Car 0 is the player's, k + 1 the opponent k; at most 32
/// cars. The race screen steps it at 60 Hz. Main thread only.
class ReplayFocus {
public:
    static constexpr int kCars = 32;
    static constexpr float kTopScore = 1200;

    enum Target { manual, top, automatic };

    struct Car {
        float x = 0;
        float y = 0;
        float z = 0;
        std::int32_t place = 0;  ///< 0 leads.
    };

    void begin();
    void reset_interest(int car, int target, const std::vector<Car>& cars, std::uint32_t seed);
    /// `battles` once the race has started; `change_ok` lets battles form and switch.
    void step(const std::vector<Car>& cars, int car, int target, bool battles, bool change_ok);

    bool relation(int a, int b) const;
    static int next_car(int car, int step, int count);
    int partner(int car) const;
    int battle(int car) const;
    bool battle_changed(int car) const;
    int hold(int car) const;
    void set_hold(int car, int steps);
    float score(int car) const;
    float bonus(int car) const;
    int rank_index(int car) const;
    int search(int car, int level, const std::vector<Car>& cars) const;
    bool pending_ready() const { return pending_ready_; }
    int pending() const { return pending_; }
    int current() const { return current_; }
    int take_pending(int count);

private:
    struct Battle {
        bool paired = false;
        bool changed = false;
        std::int32_t partner = -1;
        std::int32_t phase = 0;  ///< 0 none, 1 candidate, 2 new pair, 3 settled pair.
        std::int32_t timer = 0;
    };

    static bool valid(int car) { return car >= 0 && car < kCars; }
    void step_battles(const std::vector<Car>& cars, bool change_ok);
    void step_battle(int j, const std::vector<Car>& cars, bool change_ok);
    void end_battle(int j);
    void pair_with(int j, int partner, int phase);
    void step_scores(const std::vector<Car>& cars, int car, int target);
    void propose();

    std::array<Battle, kCars> battles_{};
    std::array<std::int32_t, kCars> hold_{};
    std::array<std::int32_t, kCars> place_{};
    std::array<std::int32_t, kCars> previous_place_{};
    std::array<std::array<std::uint8_t, kCars>, kCars> near_{};
    std::array<float, kCars> score_{};
    std::array<float, kCars> bonus_{};
    std::int32_t pending_ = 0;
    std::int32_t current_ = 0;
    bool pending_ready_ = false;
    std::int32_t steps_ = 0;
    std::uint32_t rng_ = 0;
};

}  // namespace trov::race
