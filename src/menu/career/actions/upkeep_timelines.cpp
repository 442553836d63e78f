/*
 * Works out both animations by running a small per-tick machine from its initial state for the
 * number of frames asked, stopping early once it is done. Nothing is kept between calls, so the
 * same count gives the same answer, and a count past the end gives the final state.
 */
#include "menu/career/actions/upkeep_timelines.h"

namespace trov::game::zv_menu {
namespace {

constexpr int kOilHoldTicks = 60;
constexpr float kOilStep = 0.01f;
constexpr int kWashWaitTicks = 30;
constexpr int kWashSpinTicks = 180;

enum class OilPhase { start, hold_full, drain, hold_empty, refill };

struct OilMachine {
    OilCylinder cylinder;
    OilPhase phase = OilPhase::start;
    int counter = 0;

    // The countdown takes 60 steps and the change of phase one more, so with the start step before
    // it the drain's event falls on frame 62.
    void hold(OilPhase next) {
        if (counter > 0) {
            --counter;
            return;
        }
        ++cylinder.events;
        phase = next;
    }

    void drain() {
        cylinder.level -= kOilStep;
        if (cylinder.level < 0) {
            cylinder.level = 0;
            counter = kOilHoldTicks;
            phase = OilPhase::hold_empty;
        }
    }

    void refill() {
        cylinder.level += kOilStep;
        if (cylinder.level > 1) {
            cylinder.level = 1;
            cylinder.done = true;
        }
    }

    void step() {
        switch (phase) {
        case OilPhase::start:
            counter = kOilHoldTicks;
            phase = OilPhase::hold_full;
            break;
        case OilPhase::hold_full:
            hold(OilPhase::drain);
            break;
        case OilPhase::drain:
            drain();
            break;
        case OilPhase::hold_empty:
            hold(OilPhase::refill);
            // Becomes true on the step that enters the refill and is not touched afterwards, so it
            // holds to the end.
            cylinder.fresh = phase == OilPhase::refill;
            break;
        case OilPhase::refill:
            refill();
            break;
        }
    }
};

}  // namespace

OilCylinder oil_cylinder_at(std::uint32_t frames) {
    OilMachine machine;
    for (std::uint32_t frame = 0; frame < frames && !machine.cylinder.done; ++frame) {
        machine.step();
    }
    return machine.cylinder;
}

WashSpin wash_spin_at(std::uint32_t frames) {
    WashSpin wash;
    int counter = kWashWaitTicks;
    for (std::uint32_t frame = 0; frame < frames && !wash.done; ++frame) {
        if (!wash.washing) {
            if (counter > 0) {
                --counter;
            } else {
                wash.washing = true;
                counter = kWashSpinTicks;
            }
            continue;
        }
        // The wait takes 30 frames, and frame 31 starts the brushes without turning them. Spin
        // reaches 180 at frame 211 and 181 at frame 212, which ends the wash.
        ++wash.spin;
        if (counter > 0) {
            --counter;
        } else {
            wash.done = true;
        }
    }
    return wash;
}

}  // namespace trov::game::zv_menu
