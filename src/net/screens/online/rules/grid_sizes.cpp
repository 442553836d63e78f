/*
 * Looks up a course's field size through a cache and subtracts the players to get the room for CPU
 * cars.
 */
#include "net/screens/online/rules/grid_sizes.h"

#include "course/grid/field_size.h"

namespace trov {
namespace {

constexpr int kMaxField = 32;

}  // namespace

int GridSizes::size(const Vfs* vfs, const std::string& course) {
    const auto cached = sizes_.find(course);
    if (cached != sizes_.end()) {
        return cached->second;
    }
    // This 0 is not cached, unlike the size read below, so a later call with a file system can
    // still read the course.
    if (!vfs) {
        return 0;
    }
    const int size = course::course_field_size(*vfs, course);
    sizes_.emplace(course, size);
    return size;
}

int GridSizes::room(const Vfs* vfs, const std::string& course, std::size_t players) {
    int places = size(vfs, course);
    if (places < 1 || places >= kMaxField) {
        places = kMaxField;
    }
    return places - static_cast<int>(players);
}

}  // namespace trov
