/*
 * Ages the overlay's log lines by one step a call.
 */
#include "menu/screens/picture/menu_messages.h"

#include <algorithm>

namespace trov::menu::screens {
namespace {

constexpr std::size_t kShown = 4;

}  // namespace

void MenuMessages::step() {
    // Checked once a step: six lines need two steps to become four.
    if (messages_.size() > kShown) {
        messages_.erase(messages_.begin());
    }
    for (Message& message : messages_) {
        --message.frames;
    }
    std::erase_if(messages_, [](const Message& message) { return message.frames <= 0; });
}

}  // namespace trov::menu::screens
