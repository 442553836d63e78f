#pragma once

namespace trov::race {

/// What the replay director hears of the car it films: that the race screen followed another car
/// or asks for a change of car, how long a new shot of it stays of interest, and the time since
/// the last change. The race screen tells it; the director takes the news at its next pick. Owned
/// by the director. Main thread only.
class FollowedCar {
public:
    /// The news since the last pick.
    struct News {
        bool target_changed = false;
        bool car_changed = false;
        bool change_asked = false;
    };

    void setup();
    /// The camera's target was set anew, to another car when `changed`.
    void target_set(bool changed);
    /// A change of car: `interest_time` seconds in which a new shot may start later in its range,
    /// and `flag` forces a new shot.
    void car_changed(double interest_time, bool flag);
    /// The race screen changed car and asks for a new shot where the current one loses sight of it.
    void ask_change() { change_asked_ = true; }
    /// The news, which is then old.
    News take_news();

    /// A new shot was picked: an interest running keeps on until the car changes again.
    void hold_interest();
    /// Cut away to a new shot or on board: the time since the change starts again.
    void restart_clock() { since_change_ = 0; }
    void step(double dt);

    bool interested() const;
    double since_change() const { return since_change_; }

private:
    bool target_changed_ = false;
    bool car_changed_ = false;
    bool change_asked_ = false;
    double interest_time_ = 0;  ///< Seconds left.
    double since_change_ = 0;   ///< Seconds.
};

}  // namespace trov::race
