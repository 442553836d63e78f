#pragma once

#include "app/ui/prompts/prompt_table.h"

namespace trov {

class InputManager;

/// What player 1 has to press right now for each button token.
PromptTable button_prompts(const InputManager& input, bool touch_visible, bool touch_ui);

}  // namespace trov
