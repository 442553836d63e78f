#pragma once

#include "app/ui/prompts/prompt_table.h"

namespace trov {

class InputManager;

/// What player 1 has to press right now for each button token.
PromptTable button_prompts(const InputManager& input, bool touch_visible, bool touch_ui);
/// The same over the table of the frame before, whose texts keep their room, so that a frame's
/// prompts allocate nothing once they have been shown.
void button_prompts(const InputManager& input, bool touch_visible, bool touch_ui,
                    PromptTable& table);

}  // namespace trov
