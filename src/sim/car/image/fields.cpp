// The one definition of where each member of a car lies in its record image. Each group of
// fields lives in its own file; this one lists them in the order in which cars are compared.

#include "sim/car/image/field_visitor.h"

namespace trov::sim::exact {
namespace {

using namespace car_fields;

void fields(const Car& car, FieldVisitor& v) {
    drawing_fields(car, v);
    body_fields(car, v);
    drivetrain_fields(car, v);
    chassis_fields(car, v);
    for (int i = 0; i < kWheels; ++i) {
        wheel_state_fields(car, v, i);
    }
    aids_fields(car.aids, v, 0, 0x0E8C);
    aids_fields(car.ai.aids, v, 1, 0x0EF8);
    input_fields(car, v);
    motion_fields(car, v);
    feedback_fields(car, v);
    driver_fields(car, v);
    start_fields(car, v);
    race_fields(car, v);
}

}  // namespace

const std::vector<Slot>& slots() {
    static const std::vector<Slot> table = [] {
        const Car reference;
        FieldVisitor visitor(reference);
        fields(reference, visitor);
        return visitor.take();
    }();
    return table;
}

}  // namespace trov::sim::exact
