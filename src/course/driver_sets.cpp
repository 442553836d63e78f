/*
 * Copies four consecutive course slots into fixed 32-byte records, one for each car class, so
 * lookups no longer need the file's bytes.
 */
#include "course/driver_sets.h"

#include <algorithm>

namespace trov::course {

DriverSets DriverSets::parse(ByteSpan bytes, const CourseFile& file) {
    DriverSets sets;
    int set_slot = slot::first_driver_set;
    for (Entry& entry : sets.entries) {
        const ByteSpan section = file.section(bytes, set_slot);
        // The smaller size bounds the copy: a 20-byte section leaves bytes 20 to 31 at zero, and a
        // longer one loses its tail.
        std::copy_n(section.begin(), std::min(section.size(), entry.bytes.size()),
                    entry.bytes.begin());
        entry.present = file.find(set_slot) != nullptr;
        ++set_slot;
    }
    return sets;
}

const DriverSet* DriverSets::for_class(int car_class) const {
    const bool known = car_class >= 0 && car_class < std::ssize(entries);
    const Entry& entry = entries[known ? car_class : 0];
    return entry.present ? &entry.bytes : nullptr;
}

bool DriverSets::empty() const {
    return std::ranges::none_of(entries, &Entry::present);
}

}  // namespace trov::course
