#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/bytes/bytes.h"
#include "model/car/car_model.h"

namespace trov::race_screen {

/// A file read at most once while a race is built; null when the disc lacks it.
using ReadOnce = std::function<std::shared_ptr<const Bytes>(const std::string& path)>;

/// What a car's showroom model lends its race model: the showroom files themselves, when the
/// showroom wheels are wanted, and readers of its rim and tyre for a race model without its own.
struct ShowroomFiles {
    std::shared_ptr<const Bytes> car_file;
    std::shared_ptr<const Bytes> wheel_file;
    LazyBytes rim;
    /// Reads on its first call; its copies share the result.
    LazyBytes tyre;
};

/// The readers hold a copy of `read`.
ShowroomFiles read_showroom_files(const ReadOnce& read, const std::string& car,
                                  const std::string& wheel, bool showroom_wheels);

/// The same files, with each reader call made under `lock`, which must outlive them.
ShowroomFiles locked_readers(ShowroomFiles files, std::mutex& lock);

}  // namespace trov::race_screen
