#pragma once

#include <array>
#include <cstdint>

#include "core/ee/float.h"

namespace trov {
struct GameRandom;
}

namespace trov::game {

/// The prize-car roulette's motion: up to four cars on a ring, a highlight that spins, brakes and
/// stops on the car already won, then the others fade, the ring settles and the winner sinks for
/// the reveal, while two sets of springs move the view. It decides nothing: the chosen slot is
/// given. One `start`, then one `step` per frame at 60 a second, all in the console's float
/// arithmetic so that each frame matches. The scene that draws it reads the members. Main thread.
class CarGetRoulette {
public:
    /// A candidate's extent along the ring and its height, in millimetres; only the low 16 bits,
    /// as a signed number, count.
    struct Size {
        std::int32_t span = 0;
        std::int32_t height = 0;
    };

    struct Spring {
        ee::F force;
        ee::F velocity;
        ee::F position;

        /// One frame: the force is spent, the velocity damped, the position moved.
        void step(ee::F damping);
    };

    using Springs = std::array<Spring, 3>;
    using Vector = std::array<ee::F, 3>;

    void start(int n, int chosen_slot, const std::array<Size, 4>& sizes, GameRandom& random);
    void step();
    /// Where slot `i` stands on the ring now, in host floats.
    void place(int i, float& x, float& z) const;
    /// How opaque the cars that were not won are.
    float others_opacity() const;
    /// The slot in front now; 0 without slots.
    int shown() const;

    std::int32_t count = 1;
    std::int32_t chosen = 0;
    ee::F position;   ///< in slots, 0 <= position < count; the highlight is on its integer part
    ee::F speed;      ///< slots a frame
    ee::F remaining;  ///< braking distance left, in slots
    ee::F decel;      ///< speed change a frame while braking
    std::int32_t mode = 0;   ///< 0 still, 1 spinning, 2 braking
    std::int32_t phase = 0;  ///< 0..6
    std::int32_t timer = -1;
    ee::F others_visibility = ee::kOne;
    ee::F sink;
    ee::F reveal;
    bool done = false;
    ee::F ring_angle;  ///< degrees in [0, 360)
    ee::F ring_speed;
    ee::F turn_speed = ee::kOne;
    ee::F radius;       ///< metres
    ee::F spacing_max;  ///< the largest gap between neighbours
    ee::F height_max;   ///< the tallest car's height x 1.1
    std::array<ee::F, 4> turn_angles{};
    bool settling = false;
    std::array<bool, 4> highlighted{};
    std::array<ee::F, 4> glow{};
    std::int32_t view_state = 0;
    bool trigger = false;
    Springs springs_a{};
    Springs springs_b{};
    Vector target_a{};
    Vector target_b{};
    ee::F stiffness_a;
    ee::F damping_a;
    ee::F stiffness_b;
    ee::F damping_b;

private:
    void measure(const std::array<Size, 4>& sizes);
    void turn_tables(GameRandom& random);
    void brake();
    void advance_highlight();
    void settle();
    void turn();
    int light_slots();
    void run_view(int lit);
    void move_springs();
    void run_sequence();
    void set_up_braking();
    void update_reveal();
};

}  // namespace trov::game
