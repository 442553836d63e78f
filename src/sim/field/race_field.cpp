/*
 * Builds the field through its one implementation and puts two standings in order. A `FieldError`
 * from planning or building becomes null with its text; any other exception passes through.
 */
#include "sim/field/race_field.h"

#include "sim/field/exact/exact_field.h"

namespace trov::race {

std::unique_ptr<RaceField> RaceField::create(const RaceTrack& track, const data::CarDatabase& cars,
                                             const FieldConfig& config, std::string* error) {
    return make_exact_field(track, cars, config, error);
}

std::unique_ptr<RaceField> make_exact_field(const RaceTrack&, const data::CarDatabase& cars,
                                            const FieldConfig& config, std::string* error) {
    try {
        return std::make_unique<ExactField>(config, plan_race(cars, config));
    } catch (const FieldError& failure) {
        if (error) {
            *error = failure.what();
        }
        return nullptr;
    }
}

bool ranks_ahead(const RaceField::Standing& a, const RaceField::Standing& b) {
    if (a.laps != b.laps) {
        return a.laps > b.laps;
    }
    // On equal laps, the car that is still racing is further on than the one that ended there.
    if (a.finished != b.finished) {
        return b.finished;
    }
    // Both cars are in the same state here, so times meet times: 61.2 s ranks ahead of 61.5 s.
    // Complete equals give false both ways, as a sort needs.
    return a.finished ? a.finish_time < b.finish_time : a.distance > b.distance;
}

}  // namespace trov::race
