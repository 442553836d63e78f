#pragma once

#include <memory>
#include <string>

#include "app/platform/presence/discord_presence.h"

namespace trov::platform::discord {

/// The presence worker's loop: connects, publishes, listens, and reconnects until `quit`. Runs on
/// the thread that `DiscordPresence::start` makes.
void run_worker(std::shared_ptr<DiscordPresence::Shared> shared, std::string app_id,
                DiscordPresence::Surroundings surroundings);

}  // namespace trov::platform::discord
