#pragma once

namespace trov::race {

struct ZvrcRecord;
struct ZvrcScript;

/// The script shot that the replay director shows and how far it has come: which shot, the lap
/// variant its distances are taken in and the one it was chosen for, its clock, and its progress
/// by that clock or by the car's distance. Owned by the director. Main thread only.
class CurrentShot {
public:
    /// No shot under way, with `number` (the script's last shot, or -1) standing in.
    void setup(int number);
    /// Shot `number` from its start, its distances in lap `variant` (-1 the base lap), chosen in
    /// lap variant `lap`.
    void cut_to(int number, int variant, int lap);
    /// Shot `number` stands in while the camera rides on board, chosen in lap variant `lap`.
    void stand_in(int number, int lap);
    /// The same shot from its start again, chosen in lap variant `lap`, with its progress where
    /// the car now is.
    void rearm(const ZvrcScript& script, const ZvrcRecord& record, int lap, float distance,
               float lap_distance);
    void restart_clock() { time_ = 0; }

    /// Where the car stands in the shot's terms: `distance` along its lap, `lap_distance` the same
    /// in lap variant `lap`.
    float distance(const ZvrcScript& script, int lap, float distance, float lap_distance) const;
    /// The car reached `distance` in the shot's terms; a car-aimed shot notes whether it went
    /// backwards.
    void track(float distance, bool car_aimed);
    /// The progress of a step and the clock's advance by `dt`: a timed shot goes by its clock
    /// unless `on_board`, every other by the car's `distance_progress`.
    void advance(const ZvrcRecord& record, float distance_progress, bool on_board, double dt);
    void advance_clock(double dt) { time_ += dt; }

    /// Nearly done, or for a shot that runs backwards nearly begun.
    bool past_cut_point() const;
    int number() const { return number_; }
    double time() const { return time_; }
    float progress() const { return progress_; }
    bool runs_out() const { return runs_out_; }
    bool reversed() const { return reversed_; }

private:
    /// The progress `t` of a step, clamped, and whether it has left the shot.
    void place(float t);

    int number_ = -1;
    int variant_ = -1;  ///< Added to distances; -1 the base lap.
    int lap_ = 0;       ///< The lap variant it was chosen for.
    double time_ = 0;   ///< Seconds into the shot.
    float progress_ = 0;
    bool runs_out_ = false;
    bool reversed_ = false;  ///< A car-aimed shot whose distance went backwards.
    float last_distance_ = 0;
};

}  // namespace trov::race
