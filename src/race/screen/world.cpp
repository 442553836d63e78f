/*
 * Turns course and car files into the scene and models of a race, and car states into draw items
 * for each frame. Opponents' files come through a cache keyed by path, which build_opponents fills
 * by way of read_car. The value of car_folder decides which files are found, so it has to be set
 * before the opponents are built. Models are kept in the field's order, and add_cars relies on
 * that to pair each model with its state.
 */
#include "race/screen/world.h"

#include "core/byte_reader.h"
#include "core/format_error.h"
#include "core/log.h"
#include "course/course_file.h"
#include "disc/vfs.h"
#include "race/clock/interpolate.h"
#include "race/scene/course/course_scene.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

constexpr int kEnvironmentSection = 32;
constexpr std::size_t kEnvironmentFlagsAt = 16;
constexpr std::uint32_t kEveningCars = 0x80000;
constexpr std::uint32_t kNightCars = 0x8000;
constexpr const char* kDayFolder = "cars/day/";

}  // namespace

World::World() = default;

World::~World() {
    clear();
}

std::string World::car_folder_of(ByteSpan course_file) {
    const course::CourseFile file = course::CourseFile::parse(course_file);
    const ByteSpan env = file.section(course_file, kEnvironmentSection);
    // The flag word takes bytes 16 to 19, so the length is tested before the read; a short block
    // or one without the tag counts as day.
    if (env.size() <= 20 ||
        std::string_view(reinterpret_cast<const char*>(env.data()), 4) != "Env0") {
        return kDayFolder;
    }
    ByteReader reader(env);
    reader.seek(kEnvironmentFlagsAt);
    const std::uint32_t flags = reader.u32();
    // Evening is tested first, so a course with both bits set gets the evening cars.
    if (flags & kEveningCars) {
        return "cars/eve/";
    }
    return flags & kNightCars ? "cars/night/" : kDayFolder;
}

std::shared_ptr<const Bytes> World::read_once(const Vfs& vfs, const std::string& path) {
    const auto known = file_cache_.find(path);
    if (known != file_cache_.end()) {
        return known->second;
    }
    std::optional<Bytes> bytes = vfs.read(path);
    // A missing file is cached as null too, so later calls for that path do not go back to the
    // disc until forget_files.
    std::shared_ptr<const Bytes> kept =
        bytes ? std::make_shared<const Bytes>(std::move(*bytes)) : nullptr;
    file_cache_.emplace(path, kept);
    return kept;
}

std::shared_ptr<const Bytes> World::read_car(const Vfs& vfs, const std::string& model) {
    if (car_folder != kDayFolder) {
        // An empty file counts as missing here. The day file is returned as it was read, so
        // callers still check for both null and empty.
        std::shared_ptr<const Bytes> own = read_once(vfs, car_folder + model);
        if (own && !own->empty()) {
            return own;
        }
    }
    return read_once(vfs, kDayFolder + model);
}

void World::build_course(render::GpuContext& context, ByteSpan course_file, const std::string& name,
                         bool sheen) {
    // Freed first, so the old and new scenes do not exist together; if the constructor throws,
    // course_scene stays null.
    course_scene.reset();
    course_scene = std::make_unique<race::CourseScene>(context, course_file, name, sheen);
}

void World::build_player(render::GpuContext& context, ByteSpan car_file, const std::string& model,
                         int paint) {
    player_model.reset();
    player_model = std::make_unique<CarModel>(context, car_file, model, paint);
}

void World::build_opponents(render::GpuContext& context, const Vfs& vfs,
                            const race::RaceField& field) {
    opponent_models.clear();
    std::map<std::string, std::shared_ptr<CarModel>> built;
    for (int i = 0; i < field.opponents(); ++i) {
        const std::string& model = field.opponent_model(i);
        // For the models A, B, A, the first two cars build with 0 and 1 as the last argument, and
        // the third shares the model built with 0.
        auto& shared = built[model];
        if (!shared) {
            const std::shared_ptr<const Bytes> file = read_car(vfs, model);
            if (!file || file->empty()) {
                log_message(LogLevel::warning, "Race: opponent car %s has no model", model.c_str());
            } else {
                shared = std::make_shared<CarModel>(context, *file, model, i);
            }
        }
        // A null is pushed as well, so that index i here stays opponent i of the field.
        opponent_models.push_back(shared);
    }
}

void World::clear() {
    opponent_models.clear();
    player_model.reset();
    course_scene.reset();
}

void World::add_cars(std::vector<render::DrawItem>& items, const sim::VehicleState* player,
                     float fraction, const race::RaceField* field) const {
    if (player_model && player) {
        player_model->add_items(items, *player);
    }
    if (!field) {
        return;
    }
    // The smaller count keeps the index inside both lists when the models were not built for this
    // field.
    const int count = std::min<int>(field->opponents(), static_cast<int>(opponent_models.size()));
    for (int i = 0; i < count; ++i) {
        if (opponent_models[i]) {
            opponent_models[i]->add_items(
                items, race::interpolate(field->opponent_prev_state(i), field->opponent_state(i),
                                         fraction));
        }
    }
}

void World::add_second_car(std::vector<render::DrawItem>& items,
                           const sim::VehicleState* second) const {
    if (player_model && second) {
        player_model->add_items(items, *second);
    }
}

}  // namespace trov::race_screen
