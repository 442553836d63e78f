#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trov::race {

/// One player's timed HUD messages at the timing lines: eight slots that queue, chain and run in
/// parallel, and a blinking icon of the car a gap refers to. It advances only through `tick`, once
/// per simulation tick, so it freezes while the race is paused. Main thread only.
class EventDisplay {
public:
    /// One message as the HUD draws it.
    struct Message {
        std::string text;  ///< Game text.
        bool big = false;  ///< "sw_20" rather than "sw_16".
        std::uint8_t r = 73;
        std::uint8_t g = 204;
        std::uint8_t b = 43;
        float dx = 0;  ///< From the message row, in layout units.
        float dy = 0;
    };

    struct Icon {
        bool shown = false;
        int car = 0;
        float dx = 0;
        float dy = 0;
    };

    static constexpr int kSlots = 8;

    /// Starts once every queued message is over.
    void queue(const Message& message, float duration);
    /// Starts with the message chained last.
    void parallel(const Message& message, float duration);
    /// Starts `delay` seconds after the message chained last.
    void after(const Message& message, float delay, float duration);
    /// A delay of 0 queues; any other chains.
    void add(const Message& message, float duration, float delay);

    /// The gap to the car ahead (positive) or behind (negative), optionally with that car's icon.
    void gap(std::int64_t ms, bool with_icon, int car);
    void lap_down(const std::string& text);

    void tick();
    void clear();

    /// The slots showing now, in slot order.
    std::vector<const Message*> visible() const;
    /// Hands each of them to `visit`, in the same order, without making a list.
    template <typename Visit>
    void for_each_visible(Visit&& visit) const {
        for (const Slot& slot : slots_) {
            if (slot.showing()) {
                visit(slot.message);
            }
        }
    }
    Icon icon() const;

private:
    struct Slot {
        Message message;
        float clock = 0;  ///< Seconds since it started; negative until it starts.
        float duration = 0;
        bool active = false;

        bool showing() const { return active && duration > 0 && clock >= 0 && clock <= duration; }
    };

    void start(const Message& message, float start, float duration);
    /// Adds a message that starts with the chain and lasts three seconds.
    void chained(const Message& message);

    std::array<Slot, kSlots> slots_{};
    float queue_end_ = 0;
    float chain_start_ = 0;
    bool icon_on_ = false;
    int icon_car_ = 0;
    float icon_dx_ = 0;
    float icon_dy_ = 0;
    float icon_clock_ = 0;
    float icon_time_ = 0;
    int icon_blink_ = 0;
};

}  // namespace trov::race
