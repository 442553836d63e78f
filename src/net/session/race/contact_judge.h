#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "net/session/links/lobby_types.h"
#include "net/session/race/car_body.h"
#include "net/session/race/car_trace.h"
#include "net/wire/car_snapshot.h"

namespace trov::net {

/// Why a contact that another machine reported was not taken.
enum class ContactRefusal : std::uint8_t {
    none,
    /// This machine has no state of the hitter from the step it names or just before: its states
    /// were lost on the way, or the step lies beyond them. Nobody is blamed.
    unknown_hitter,
    /// The same of the car hit: this machine has not run that far yet, having been held up, or
    /// its states of that car are late. Nobody is blamed.
    out_of_view,
    /// The point lies off the hitter's own body, where the hitter's own states of that very step
    /// put it: no crash of that car can have happened there.
    off_the_hitter,
    /// The two bodies were not touching at that step. The hitter saw only a prediction of the car
    /// it hit, which may have been wrong, so nobody is blamed.
    out_of_reach,
    /// The point lies off the body of the car hit; as above, nobody is blamed.
    off_the_body,
    /// The impulse is more than the two cars' masses and closing speed can give.
    too_strong,
    /// The pair has already exchanged what their crash of the last second allows.
    too_often,
};

/// Whether this machine's own states of the hitter give the contact the lie, as opposed to a
/// contact that it cannot confirm: a prediction gone wrong or states lost on a poor link.
constexpr bool proves_false(ContactRefusal refusal) {
    return refusal == ContactRefusal::off_the_hitter;
}

const char* refusal_text(ContactRefusal refusal);

/// How many steps each car's latest state may be carried forward to the step a contact names:
/// as long as the car's states take to reach this machine.
struct StateDelays {
    std::uint32_t hitter = 0;
    std::uint32_t hit_car = 0;
};

/// Decides whether a contact that another machine reported happened, from this machine's own
/// view of both cars: the states it has of them (its own car's as it sent them) and their bodies.
/// A contact is taken only where both cars' latest states at its step, carried forward no
/// further than their delay, put the bodies together, the point on both, and the impulse within
/// what the cars' masses and the closing speed of those states give; a pair exchanges at most one
/// such crash a second. Owned by the race exchange; one thread.
class ContactJudge {
public:
    /// A state of any car of the race, this machine's own too.
    void note_state(const CarSnapshot& snapshot);
    void describe(std::uint8_t id, const CarBody& body);
    /// Whether `hitter` hit `hit_car` so at the step it names; a contact that is taken counts
    /// against the pair's allowance, at `now_ms` on this machine's clock.
    ContactRefusal judge(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit,
                         const StateDelays& delays, double now_ms);
    /// A new race, or none.
    void clear();

private:
    struct Taken {
        double ms = 0;
        float impulse = 0;
    };

    /// Takes an impulse of at most `most`, as far as the pair's allowance goes.
    ContactRefusal take_impulse(std::uint8_t hit_car, std::uint8_t hitter, const Event::Hit& hit,
                                float most, double now_ms);
    CarBody body(std::uint8_t id) const;
    const CarTrace* trace(std::uint8_t id) const;
    /// The impulses that the pair has taken during the last second, older ones forgotten.
    float taken_lately(std::deque<Taken>& taken, double now_ms) const;

    std::map<std::uint8_t, std::unique_ptr<CarTrace>> traces_;
    std::map<std::uint8_t, CarBody> bodies_;
    /// By pair (hitter << 8 | car hit).
    std::map<std::uint16_t, std::deque<Taken>> taken_;
};

}  // namespace trov::net
