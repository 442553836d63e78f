#pragma once

#include <cstdint>
#include <string_view>

namespace trov::data {
class CarDatabase;
}

namespace trov::race {

/// The category that decides a course's tyres and rules; 0 for a course the database lacks.
std::uint8_t exact_course_category(const data::CarDatabase& db, std::string_view course);

}  // namespace trov::race
