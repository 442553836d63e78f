#include "sim/field/source/course_cache.h"

#include <algorithm>
#include <bit>
#include <mutex>

#include "core/bytes/fnv.h"
#include "sim/field/program/program_cache.h"
#include "sim/program/builtin_tables.h"
#include "sim/program/program_data.h"
#include "sim/race/race_course.h"

namespace trov::race {
namespace {

using sim::exact::ProgramData;
using sim::exact::RaceCourse;

struct CourseKey {
    std::uint64_t content = 0;
    const ProgramData* program = nullptr;
    std::uint64_t program_fingerprint = 0;

    bool operator==(const CourseKey&) const = default;
};

std::uint64_t mix_word(std::uint64_t hash, std::uint64_t word) {
    const std::uint64_t mixed = std::rotl(word * 0x87C37B91114253D5, 31) * 0x4CF5AD432745937F;
    return std::rotl(hash ^ mixed, 27) * 5 + 0x52DCE729;
}

/// A word at a time, as course files run to megabytes.
std::uint64_t file_hash(ByteSpan file) {
    std::array<std::uint8_t, 8> tail{};
    std::uint64_t hash = file.size() ^ 0x9E3779B97F4A7C15;
    for (; file.size() >= tail.size(); file = file.subspan(tail.size())) {
        hash = mix_word(hash, read_u64(file, 0));
    }
    std::ranges::copy(file, tail.begin());
    return mix_word(hash, read_u64(tail, 0));
}

}  // namespace

std::shared_ptr<const RaceCourse> exact_course(ByteSpan file, const std::string& name,
                                               const ProgramData& data) {
    static CourseKey cached_key;
    static std::shared_ptr<const RaceCourse> cached;

    const std::uint64_t name_hash = fnv1a64(as_bytes(name), sim::exact::kProgramHashStart);
    const CourseKey key = {name_hash ^ file_hash(file), &data, data.fingerprint()};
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
