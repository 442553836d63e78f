#pragma once

namespace trov::race {

/// Whether the replay director films from on board a car in place of the script's shot: from one
/// of the followed car's mounts, or riding the battle partner that replay playback hands the rig.
/// Owned by the director. Main thread only.
class OnBoardState {
public:
    void turn_on(bool ride) {
        on_ = true;
        ride_ = ride;
        started_ = true;
        time_ = 0;
    }
    /// Back to the script's shots.
    void leave() { on_ = ride_ = false; }
    /// Off, and not started since: an avant-garde cut begins anew.
    void clear() {
        leave();
        started_ = false;
    }
    void setup() {
        clear();
        time_ = 0;
    }
    void step(double dt) { time_ += dt; }

    bool on() const { return on_; }
    /// Rides the partner rather than the followed car; only while on.
    bool rides() const { return ride_; }
    /// Turned on since the last avant-garde cut or setup.
    bool started() const { return started_; }

private:
    bool on_ = false;
    bool ride_ = false;
    bool started_ = false;
    double time_ = 0;  ///< Seconds on board.
};

}  // namespace trov::race
