#include "sim/field/source/course_cache.h"

#include <mutex>
#include <string>

#include "core/bytes/content_hash.h"
#include "sim/field/program/program_cache.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/program_data.h"
#include "sim/race/race_course.h"

namespace trov::race {
namespace {

using sim::exact::ProgramData;
using sim::exact::RaceCourse;

/// The course a file and a name make with one program's data. The file is known by its content,
/// as course files run to megabytes.
struct CourseKey {
    ContentHash content;
    std::string name;
    const ProgramData* program = nullptr;
    std::uint64_t program_fingerprint = 0;

    bool operator==(const CourseKey&) const = default;
};

}  // namespace

std::shared_ptr<const RaceCourse> exact_course(ByteSpan file, const std::string& name,
                                               const ProgramData& data) {
    static CourseKey cached_key;
    static std::shared_ptr<const RaceCourse> cached;

    const CourseKey key = {content_hash(file.data(), file.size()), name, &data, data.fingerprint()};
    const std::lock_guard lock(race_data_mutex());
    if (!cached || key != cached_key) {
        cached = RaceCourse::load(file, data);
        cached_key = key;
    }
    return cached;
}

bool exact_has_pit_box(const RaceCourse& course) {
    constexpr std::size_t kPitLandmarks = 3;
    return course.ai_course.points(sim::exact::line::stops).size() > kPitLandmarks;
}

}  // namespace trov::race
