/*
 * Fits cars that are driven elsewhere into the local race. set_pose and the other setters record
 * what is known of a remote car, before_step turns that into ghost flags for the coming step, and
 * after_step puts the received poses into the views and collects contacts. after_step must follow
 * the refresh of the views, which would otherwise overwrite those poses. Questions come by
 * opponent number, and one that is not remote finds no record and mostly gets a default answer.
 */
#include "sim/field/exact/cars/remote_cars.h"

#include <utility>

#include "sim/field/views/car_views.h"

namespace trov::race {

RemoteCars::RemoteCars(FieldCars& cars) : cars_(cars), remotes_(cars.count() - cars.first_remote) {}

// Records are stored from the first remote car on: with `first_remote` 5, entry 6 uses record 1.
// Local and unknown entries give null, which the callers test for.
const RemoteCars::Remote* RemoteCars::find(std::int64_t entry) const {
    const bool is_remote = entry >= cars_.first_remote && cars_.has(entry);
    return is_remote ? &remotes_[entry - cars_.first_remote] : nullptr;
}

RemoteCars::Remote* RemoteCars::find(std::int64_t entry) {
    // The const version does the search; the cast only restores the write access that this
    // non-const object already has.
    return const_cast<Remote*>(std::as_const(*this).find(entry));
}

void RemoteCars::before_step() {
    // Without remote cars nothing is touched, so finished cars keep their flag. Players are left
    // out by starting at the first opponent.
    for (int entry = cars_.first_opponent; any() && entry < cars_.count(); ++entry) {
        sim::exact::Car& car = cars_.race->cars[entry];
        if (const Remote* remote = find(entry)) {
            // Written anew before each step, so switching the ghost off takes effect, unless the
            // car has finished or retired.
            car.ghost = remote->ghost || remote->finished || remote->retired;
        } else if (car.finished) {
            car.ghost = 1;
        }
    }
}

void RemoteCars::after_step(double race_time) {
    for (int entry = cars_.first_remote; entry < cars_.count(); ++entry) {
        // Until its first pose arrives, a remote car shows what the race itself computed.
        if (const Remote* remote = find(entry); remote->posed) {
            cars_.views[entry].state = remote->pose;
            cars_.views[entry].telemetry = remote->telemetry;
        }
    }
    for (const sim::exact::PairContact& contact : cars_.race->contacts.pair_contacts) {
        note_contact(contact, race_time);
    }
}

void RemoteCars::note_contact(const sim::exact::PairContact& contact, double race_time) {
    // The pair may come in either order. A contact counts only between a remote car and the first
    // player or a local opponent; between two remote cars, `local` is itself remote and the
    // contact is dropped.
    const bool remote_first = find(contact.first) != nullptr;
    const int entry = remote_first ? contact.first : contact.second;
    const int local = remote_first ? contact.second : contact.first;
    Remote* remote = find(entry);
    if (!remote || (local != 0 && !cars_.is_local_opponent(local))) {
        return;
    }
    // Impulses are recorded as if the remote car were first in the pair: with it second, an
    // impulse_x of 300 becomes -300.
    const float sign = remote_first ? 1 : -1;
    hits.push_back({.remote = entry - cars_.first_opponent,
                    .local = cars_.field_index(local),
                    .at_x = contact.x,
                    .at_z = -contact.y,
                    .impulse_x = sign * contact.impulse_x,
                    .impulse_z = -(sign * contact.impulse_y)});
    remote->local_contact = race_time;
    if (local == 0) {
        remote->player_contact = race_time;
    }
    // The key puts the local entry first, and last_contact_between must look it up in the same
    // order.
    contact_times_[{local, entry}] = race_time;
}

// The online questions, by opponent number.

RemoteCars::Remote* RemoteCars::of(int opponent) {
    return find(cars_.opponent_entry(opponent));
}

const RemoteCars::Remote* RemoteCars::of(int opponent) const {
    return find(cars_.opponent_entry(opponent));
}

void RemoteCars::set_pose(int i, const RemotePose& pose) {
    const std::int64_t entry = cars_.opponent_entry(i);
    Remote* remote = find(entry);
    if (!remote || remote->retired || !pose.car) {
        return;
    }
    // The race takes the pose at once, but the screen's copy is held back in the record, since a
    // refresh rewrites the views; after_step puts it there.
    cars_.race->pose(entry, *pose.car);
    remote->pose = pose.state;
    exact_telemetry(*pose.car, cars_.wear_on, 0, remote->telemetry);
    remote->posed = true;
}

void RemoteCars::set_finish(int i, double time) {
    // The first reported time stands; later ones are ignored.
    if (Remote* other = of(i); other && !other->finished) {
        other->finished = true;
        other->finish_time = time;
    }
}

double RemoteCars::observed_finish(int i) const {
    // This is the finish held in the local view, not the time given to set_finish.
    return of(i) ? cars_.views.at(cars_.opponent_entry(i)).finish : -1;
}

void RemoteCars::set_retired(int i) {
    if (Remote* other = of(i)) {
        other->retired = true;
    }
}

bool RemoteCars::retired(int i) const {
    return of(i) && of(i)->retired;
}

void RemoteCars::set_ghost(int i, bool on) {
    if (Remote* other = of(i)) {
        other->ghost = on;
    }
}

bool RemoteCars::ghost(int i) const {
    if (const Remote* other = of(i)) {
        return other->ghost || other->finished;
    }
    const std::int64_t entry = cars_.opponent_entry(i);
    // Matches before_step: a finished local opponent becomes a ghost only when the race has remote
    // cars.
    return any() && cars_.is_local_opponent(entry) && cars_.race->cars.at(entry).finished;
}

double RemoteCars::last_contact_with(int i) const {
    return of(i) ? of(i)->player_contact : kNever;
}

double RemoteCars::last_contact_between(int local, int i) const {
    // A negative number stands for the player, who is entry 0.
    const std::int64_t local_entry = local < 0 ? 0 : cars_.opponent_entry(local);
    const auto found = contact_times_.find({local_entry, cars_.opponent_entry(i)});
    return found != contact_times_.end() ? found->second : kNever;
}

double RemoteCars::last_local_contact(int i) const {
    return of(i) ? of(i)->local_contact : kNever;
}

void RemoteCars::apply_opponent_impulse(int i, float at_x, float at_z, float impulse_x,
                                        float impulse_z) {
    // Remote cars are refused here, as only a car simulated locally should be pushed.
    if (any() && cars_.is_local_opponent(cars_.opponent_entry(i))) {
        cars_.apply_impulse(cars_.opponent_entry(i), at_x, at_z, impulse_x, impulse_z);
    }
}

void RemoteCars::apply_player_impulse(float at_x, float at_z, float impulse_x, float impulse_z) {
    cars_.apply_impulse(0, at_x, at_z, impulse_x, impulse_z);
}

}  // namespace trov::race
