#pragma once

#include <cstdint>
#include <vector>

#include "sim/field/remote_pose.h"

namespace trov::race {

/// The cars of an online race as the race screen drives and reads them; `RaceField::online`
/// hands them out. An index is an opponent's number, as in `FieldOpponents`; each call takes any
/// number, and passes over an opponent that is not of its kind.
class OnlineCars {
public:
    /// The time of a contact that has not happened.
    static constexpr double kNever = -1e18;

    /// A local car has hit a remote one, whose owner has to apply the impulse.
    struct RemoteHit {
        std::int32_t remote = 0;
        std::int32_t local = 0;  ///< An opponent or `RaceField::kPlayer`.
        float at_x = 0, at_z = 0;
        float impulse_x = 0, impulse_z = 0;
    };

    virtual ~OnlineCars() = default;

    /// Driven by another machine.
    virtual bool remote(int i) const = 0;
    virtual void set_pose(int i, const RemotePose& pose) = 0;
    /// The first time that a car's owner reports stands.
    virtual void set_finish(int i, double time) = 0;
    /// When the car finished as seen from here; -1 until then.
    virtual double observed_finish(int i) const = 0;
    virtual void set_retired(int i) = 0;
    virtual bool retired(int i) const = 0;
    virtual void set_ghost(int i, bool on) = 0;
    /// Whether other cars pass through it.
    virtual bool ghost(int i) const = 0;
    virtual std::vector<RemoteHit> take_hits() = 0;
    /// The race time at which a remote car last touched the player,
    virtual double last_contact_with(int i) const = 0;
    /// one local car (an opponent, or below 0 the player),
    virtual double last_contact_between(int local, int remote) const = 0;
    /// or any local car.
    virtual double last_local_contact(int i) const = 0;
    /// A hit that a remote player has reported. One that is not finite is dropped.
    virtual void apply_opponent_impulse(int i, float at_x, float at_z, float impulse_x,
                                        float impulse_z) = 0;
    virtual void apply_player_impulse(float at_x, float at_z, float impulse_x, float impulse_z) = 0;
};

}  // namespace trov::race
