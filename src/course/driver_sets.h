#pragma once

#include <array>
#include <cstdint>

#include "course/course_file.h"

namespace trov::course {

/// The driving parameters of an AI car, a byte each. The race start gives them their meaning.
using DriverSet = std::array<std::uint8_t, 32>;

/// A course's own driver sets, one for each car class, which replace the program's.
struct DriverSets {
    struct Entry {
        DriverSet bytes{};
        bool present = false;
    };
    std::array<Entry, 4> entries;

    /// `file` is the slot table of `bytes`. Never fails: a short set is padded with zeros.
    static DriverSets parse(ByteSpan bytes, const CourseFile& file);

    /// Null when the course has no set for the class. An unknown class counts as class 0.
    const DriverSet* for_class(int car_class) const;
    bool empty() const;
};

}  // namespace trov::course
