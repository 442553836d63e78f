#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trov::menu::flow {

class FlowOutputs;
class MenuController;

/// The career's own work on each tick's menu pad, before the open page's controller sees it: the
/// map page's cursor, the expert panel's keys, the name entry's Back and Start, and the hooks that
/// run every tick. It takes from `pad` what the page must not see, and puts the sounds it asks
/// for into the flow's outputs. Main thread only.
class CareerPad {
public:
    explicit CareerPad(FlowOutputs& outputs) : outputs_(outputs) {}

    /// The career's map page moves its own cursor; the page never sees the directions.
    void map_input(MenuController& controller, const std::string& control, std::uint16_t& pad);
    /// The keys newly pressed on a page of the career.
    void expert_keys(MenuController& controller, std::uint16_t pressed);
    /// Back erases and Start jumps to the end key; the page itself never sees either. What was
    /// typed on the computer's keyboard goes in as the keys would type it, and the cursor then
    /// waits on the end key.
    void name_entry(MenuController& controller, std::uint16_t& pad, std::string_view typed);
    /// The career's hooks of every tick and of every frame the page is at rest, with the sounds
    /// they ask for.
    void tick_hooks(MenuController& controller, bool career_active);

private:
    FlowOutputs& outputs_;
    std::uint16_t name_prev_pad_ = 0;
};

}  // namespace trov::menu::flow
