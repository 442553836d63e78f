#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"

namespace trov {

/// A source of whole files by path, usually `Vfs::reader()`; none for a file that is absent.
/// Loaders take one so that the game, the tool and tests can all feed them.
using ReadFn = std::function<std::optional<Bytes>(const std::string&)>;

}  // namespace trov
