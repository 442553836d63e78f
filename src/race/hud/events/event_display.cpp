/*
 * Schedules timed messages by giving each slot a clock that starts below zero and counts up to its
 * duration. `queue_end_` and `chain_start_` hold seconds from now, so `tick` counts them down
 * while the slot clocks go up. Queued messages start at the first, chained ones at the second, and
 * chaining pushes the queue's end back where needed so that later queued messages wait.
 */
#include "race/hud/events/event_display.h"
#include "core/time/tick.h"

#include <algorithm>

#include "race/hud/events/lap_texts.h"

namespace trov::race {
namespace {

constexpr float kChainedSeconds = 3;
constexpr int kIconBlinkFrames = 72;
constexpr int kBlinkStep = 12;

}  // namespace

void EventDisplay::start(const Message& message, float start, float duration) {
    for (Slot& slot : slots_) {
        // A slot is free once its clock has reached its duration, which a cleared slot meets with
        // 0 and 0. When all eight are busy the message is dropped.
        if (slot.clock >= slot.duration) {
            // A start 2 seconds away sets the clock to -2.
            slot = {message, -start, duration, true};
            return;
        }
    }
}

void EventDisplay::queue(const Message& message, float duration) {
    start(message, queue_end_, duration);
    queue_end_ += duration;
}

void EventDisplay::add(const Message& message, float duration, float delay) {
    if (delay == 0) {
        queue(message, duration);
        return;
    }
    // Negative delays count as 0, which is how `parallel` gets the chain's current start. With the
    // chain at 2, a delay of 1 and a duration of 3, the message begins at 3 and the queue ends no
    // earlier than 6.
    const float begin = std::max(delay, 0.0f) + chain_start_;
    chain_start_ = begin;
    queue_end_ = std::max(queue_end_, begin + duration);
    start(message, begin, duration);
}

void EventDisplay::parallel(const Message& message, float duration) {
    add(message, duration, -duration);
}

void EventDisplay::after(const Message& message, float delay, float duration) {
    add(message, duration, delay);
}

void EventDisplay::chained(const Message& message) {
    // Leaves `chain_start_` alone, so messages added this way share one start.
    start(message, chain_start_, kChainedSeconds);
    queue_end_ = std::max(queue_end_, chain_start_ + kChainedSeconds);
}

void EventDisplay::gap(std::int64_t ms, bool with_icon, int car) {
    const bool ahead = ms < 0;
    Message message{.text = gap_text(ms), .dx = ahead ? -37.0f : 37.0f, .dy = 25};
    if (ahead) {
        message.r = 128;
        message.g = 128;
        message.b = 255;
    } else {
        message.r = 240;
        message.g = 0;
        message.b = 0;
    }
    chained(message);
    if (with_icon) {
        icon_on_ = true;
        icon_car_ = car;
        icon_dx_ = ahead ? 62 : -62;
        icon_dy_ = 20;
        // The icon waits for the same moment as its message.
        icon_clock_ = -chain_start_;
        icon_time_ = kChainedSeconds;
        icon_blink_ = kIconBlinkFrames;
    }
}

void EventDisplay::lap_down(const std::string& text) {
    chained({.text = text, .r = 240, .g = 0, .b = 0, .dx = 0, .dy = 25});
}

void EventDisplay::tick() {
    for (Slot& slot : slots_) {
        if (slot.clock < slot.duration) {
            slot.clock += kTickSecondsF;
        }
    }
    // Held at 0 so that a message added after a lull starts now, not in the past.
    queue_end_ = std::max(queue_end_ - kTickSecondsF, 0.0f);
    chain_start_ = std::max(chain_start_ - kTickSecondsF, 0.0f);
    if (icon_clock_ < icon_time_) {
        icon_clock_ += kTickSecondsF;
    }
    icon_blink_ = std::max(icon_blink_ - 1, 0);
}

void EventDisplay::clear() {
    slots_.fill({});
    queue_end_ = 0;
    chain_start_ = 0;
    icon_on_ = false;
    icon_car_ = 0;
    icon_dx_ = 0;
    icon_dy_ = 0;
    icon_clock_ = 0;
    icon_time_ = 0;
    icon_blink_ = 0;
}

std::vector<const EventDisplay::Message*> EventDisplay::visible() const {
    std::vector<const Message*> shown;
    // The pointers lead into the slots, so they must not be kept past a change to them.
    for_each_visible([&shown](const Message& message) { shown.push_back(&message); });
    return shown;
}

EventDisplay::Icon EventDisplay::icon() const {
    // The count runs from 72 in steps of 12: 72 shows, 71 to 60 hide, 59 to 48 show, and from 11
    // down the icon stays on.
    const bool shown = icon_on_ && icon_time_ > 0 && icon_clock_ >= 0 &&
                       icon_clock_ <= icon_time_ && (icon_blink_ / kBlinkStep) % 2 == 0;
    return {shown, icon_car_, icon_dx_, icon_dy_};
}

}  // namespace trov::race
