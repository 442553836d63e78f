#pragma once

#include "sample/kit/picture.h"

// The 64-pixel icons of the memory-card and replay pages.

namespace trov::sample::card_icons {

inline constexpr int kSize = 64;

Picture game();     ///< A career save: a card with a chequered flag.
Picture setting();  ///< A car's setting file: a gear.
Picture fresh();    ///< A free slot: a plus in a dashed frame.
Picture file();     ///< A file of the host's: a folder.
Picture damaged();  ///< An unreadable file: a card struck through.
Picture blank();    ///< A place with nothing in it.
Picture cursor();   ///< An amber frame, drawn added over the focused icon.
Picture replay();   ///< A replay: a film frame with a play mark.
Picture licence();  ///< A licence test's replay: a badge.
Picture best();     ///< A best lap's replay: a play mark under a star.

}  // namespace trov::sample::card_icons
