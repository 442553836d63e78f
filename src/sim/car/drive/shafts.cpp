/*
 * Carries the driven axle's speed through the present ratio to the clutch, choosing the axle by
 * layout and rule version.
 */
#include "sim/car/drive/shafts.h"

#include "sim/car/arithmetic.h"

namespace trov::sim::exact {

F driven_axle_speed(const Car& car) {
    const F front = car.axle_speed[0];
    const F rear = car.axle_speed[1];
    // With awd_k at 0 this is the rear speed and at 1 the front. A rear of 40, a front of 50 and
    // 0.4 give 44.
    const auto weighted = [&] { return rear + car.p.d.awd_k * (front - rear); };
    const bool later_layouts = car.behaviour.vexlin(Rule::drive_layout);
    switch (car.p.d.layout) {
    case kLayoutFront:
    case kLayoutViscous:
        return front;
    case kLayoutRear:
    case kLayoutFixedShare:
    case kLayoutGripSensed:
    case kLayoutSteerSensed:
        return rear;
    case kLayoutCentreDiff:
        return (front + rear) * kHalf;
    case kLayoutHybrid:
        return later_layouts ? rear : weighted();
    case kLayoutSplit:
        return later_layouts ? weighted() : kZero;
    default:
        return kZero;
    }
}

F drive_ratio(const Car& car) {
    const bool through_first = car.gear > 1 && car.p.d.kind == kGearboxSteplessManual;
    return car.p.d.ratio_of(through_first ? 1 : car.gear);
}

F wheel_side_speed(const Car& car) {
    const F speed = driven_axle_speed(car) * drive_ratio(car);
    // A negative product becomes zero, so callers need not handle a shaft that turns backward.
    return positive(speed) ? speed : kZero;
}

}  // namespace trov::sim::exact
