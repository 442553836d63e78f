#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "net/session/links/lobby_types.h"
#include "net/session/race/car_trace.h"
#include "net/wire/car_snapshot.h"

namespace trov::net {

/// What a judge of contacts needs to know of a car's body.
struct CarBody {
    /// Heavier than any car a race has, for a car whose build nobody told.
    static constexpr float kHeaviest = 2500;

    float mass = kHeaviest;  ///< kg
    float reach = 3.2f;      ///< m, from the centre of gravity to the body's farthest corner
};

/// Why a contact that another machine reported was not taken.
enum class ContactRefusal : std::uint8_t {
    none,
    /// Nothing is known of where the hitter was at the step it names.
    unknown_hitter,
    /// The step lies beyond this machine's states of the car hit: this machine has not run that
    /// far yet, having been held up, or the contact comes seconds late. Nobody is blamed.
    out_of_view,
    /// The hitter was too far from the car it names for their bodies to touch.
    out_of_reach,
    /// The point lies off the body of the car hit.
    off_the_body,
    /// The impulse is more than the two cars' masses and closing speed can give.
    too_strong,
    /// The pair has already exchanged what their crashes of the last second allow.
    too_often,
};

/// A lie of the sender's, as opposed to a contact that only came too often.
constexpr bool proves_false(ContactRefusal refusal) {
    return refusal != ContactRefusal::none && refusal != ContactRefusal::too_often &&
           refusal != ContactRefusal::out_of_view;
}

const char* refusal_text(ContactRefusal refusal);

/// Decides whether a contact that another machine reported could have happened, from this
/// machine's own view of both cars: the states it has of them (its own car's as it sent them)
/// and their bodies. A real crash brings two bodies together, on the point where they meet, with
/// an impulse that the cars' masses and closing speed bound, and parts them again; nothing else
/// is taken. Owned by the race exchange; one thread.
class ContactJudge {
public:
    /// A state of any car of the race, this machine's own too.
    void note_state(const CarSnapshot& snapshot);
    void describe(std::uint8_t id, const CarBody& body);
    /// Whether `hitter` can have hit `hit_car` so at the moment it names; a contact that is
    /// allowed counts against the pair's allowance, at `now_ms` on this machine's clock.
    ContactRefusal judge(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit,
                         double now_ms);
    /// A new race, or none.
    void clear();

private:
    struct Taken {
        double ms = 0;
        float impulse = 0;
    };

    CarBody body(std::uint8_t id) const;
    /// The impulses that the pair has taken during the last second, older ones forgotten.
    float taken_lately(std::deque<Taken>& taken, double now_ms) const;

    std::map<std::uint8_t, std::unique_ptr<CarTrace>> traces_;
    std::map<std::uint8_t, CarBody> bodies_;
    /// By pair (hitter << 8 | car hit).
    std::map<std::uint16_t, std::deque<Taken>> taken_;
};

}  // namespace trov::net
