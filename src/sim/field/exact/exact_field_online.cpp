/*
 * Answers the field's online questions by opponent number, turning each into a race entry before
 * the remote cars or the field's cars are asked. What an owner reports is stored on the `Remote`
 * record, and questions about an opponent that is not remote get a neutral answer, such as false,
 * -1 or `kNever`.
 */
#include "sim/field/exact/exact_field.h"

namespace trov::race {

RemoteCars::Remote* ExactField::remote(int opponent) {
    return remotes.find(cars.opponent_entry(opponent));
}

const RemoteCars::Remote* ExactField::remote(int opponent) const {
    return remotes.find(cars.opponent_entry(opponent));
}

void ExactField::set_remote_pose(int i, const RemotePose& pose) {
    remotes.set_pose(cars.opponent_entry(i), pose);
}

void ExactField::set_remote_finish(int i, double time) {
    // The first finish reported stands; later reports are ignored.
    if (RemoteCars::Remote* other = remote(i); other && !other->finished) {
        other->finished = true;
        other->finish_time = time;
    }
}

// This is the finish that this machine's race saw, not the one the owner reported.
double ExactField::remote_observed_finish(int i) const {
    return remote(i) ? view(i).finish : -1;
}

void ExactField::set_remote_retired(int i) {
    if (RemoteCars::Remote* other = remote(i)) {
        other->retired = true;
    }
}

bool ExactField::opponent_retired(int i) const {
    return remote(i) && remote(i)->retired;
}

void ExactField::set_remote_ghost(int i, bool on) {
    if (RemoteCars::Remote* other = remote(i)) {
        other->ghost = on;
    }
}

// A remote car that has finished is a ghost even if its owner never said so, and so is a finished
// local opponent, but only in a race with remote cars.
bool ExactField::opponent_ghost(int i) const {
    if (const RemoteCars::Remote* other = remote(i)) {
        return other->ghost || other->finished;
    }
    return remotes.any() && cars.is_local_opponent(cars.opponent_entry(i)) && car(i).finished;
}

double ExactField::last_contact_with(int i) const {
    return remote(i) ? remote(i)->player_contact : kNever;
}

double ExactField::last_contact_between(int local, int i) const {
    // A negative `local` means the player, whose entry is 0.
    return remotes.last_contact(local < 0 ? 0 : cars.opponent_entry(local), cars.opponent_entry(i));
}

double ExactField::last_local_contact(int i) const {
    return remote(i) ? remote(i)->local_contact : kNever;
}

void ExactField::apply_opponent_impulse(int i, float at_x, float at_z, float impulse_x,
                                        float impulse_z) {
    if (remotes.any() && cars.is_local_opponent(cars.opponent_entry(i))) {
        cars.apply_impulse(cars.opponent_entry(i), at_x, at_z, impulse_x, impulse_z);
    }
}

void ExactField::apply_player_impulse(float at_x, float at_z, float impulse_x, float impulse_z) {
    cars.apply_impulse(0, at_x, at_z, impulse_x, impulse_z);
}

}  // namespace trov::race
