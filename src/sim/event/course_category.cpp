/*
 * Finds a course's raw record by the hash of its name and takes the category from its bytes.
 */
#include "sim/event/course_category.h"

#include "data/database/car_database.h"
#include "sim/build/race_config.h"

namespace trov::race {

std::uint8_t exact_course_category(const data::CarDatabase& db, std::string_view course) {
    const data::RawRecord record = db.raw(data::TableId::course, db::id_hash(course));
    // The record must reach past kSurface before its bytes are handed on.
    if (record.size() <= data::course_field::kSurface) {
        return 0;
    }
    return sim::exact::race_course_category(record.bytes());
}

}  // namespace trov::race
