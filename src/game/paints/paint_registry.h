#pragma once

// The process's current set of paints. Any thread; every change publishes a new set.

#include <memory>
#include <string>

#include "game/paints/custom_paints.h"

namespace trov::race {

/// The disc's paints and those of the active mods. A bad paint file is logged and left out.
std::shared_ptr<const CustomPaints> load_custom_paints(const Vfs& vfs);

/// Never null.
std::shared_ptr<const CustomPaints> custom_paints();
/// Null stands for an empty set. From now on car models are built with these paints.
void set_custom_paints(std::shared_ptr<const CustomPaints> paints);

/// The paint index here of a colour that another player's car has, added if it is new; -1 when it
/// cannot be given one.
std::int32_t received_paint(const std::string& key, std::uint32_t color, std::int32_t finish,
                            const std::string& from);

/// Which livery a shared package stands for; empty for an unknown hash.
void note_livery_hash(const std::string& hash, const std::string& livery_id);
std::string livery_id_for_hash(const std::string& hash);

}  // namespace trov::race
