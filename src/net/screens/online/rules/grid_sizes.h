#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace trov {

class Vfs;

/// The number of cars each course can start, read from its file once per course, and the room it
/// leaves for CPU cars. Main thread, as the file system is.
class GridSizes {
public:
    /// 0 while unknown: the file is missing or unreadable, or there is no file system yet (then
    /// it is read on a later call).
    int size(const Vfs* vfs, const std::string& course);

    /// The places left beside the players; a size unknown or above 31 counts as 32. Below 1 the
    /// grid is full.
    int room(const Vfs* vfs, const std::string& course, std::size_t players);

private:
    std::map<std::string, int> sizes_;
};

}  // namespace trov
