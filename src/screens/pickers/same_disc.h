#pragma once

#include <memory>

namespace trov {

class Vfs;

/// Whether something read from `source` was read from the disc that `vfs` is open on now. A
/// cache keeps its source this way, so that it is read again once another disc is open.
inline bool same_disc(const std::weak_ptr<const Vfs>& source, const std::shared_ptr<Vfs>& vfs) {
    return !source.owner_before(vfs) && !vfs.owner_before(source);
}

}  // namespace trov
