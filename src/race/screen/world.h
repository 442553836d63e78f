#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "race/screen/car_models.h"
#include "render/draw/draw_item.h"

namespace trov {
class Vfs;
}

namespace trov::render {
class GpuContext;
}

namespace trov::race {
class CourseScene;
class RaceField;
}  // namespace trov::race

namespace trov::race_screen {

/// What the race draws: the course scene and every car's model, and the files read while they
/// are built. The cars are declared after the scene, so they go first. Main thread only; it goes
/// before the GPU context.
class World {
public:
    World();
    ~World();

    /// The folder of car files for the course's time of day, from its environment block.
    static std::string car_folder_of(ByteSpan course_file);

    /// A file read once while the race is built; null when the disc lacks it.
    std::shared_ptr<const Bytes> read_once(const Vfs& vfs, const std::string& path);
    /// A car's file in `car_folder`, else in the day folder.
    std::shared_ptr<const Bytes> read_car(const Vfs& vfs, const std::string& model);
    /// Drops the files read while building.
    void forget_files() { file_cache_.clear(); }

    /// Throws FormatError.
    void build_course(render::GpuContext& context, ByteSpan course_file, const std::string& name,
                      bool sheen);
    /// Throws FormatError.
    void build_player(render::GpuContext& context, ByteSpan car_file, const std::string& model,
                      int paint);
    /// The opponents' models in field order; one model serves every car that shares it. A car
    /// whose file is missing is drawn with none.
    void build_opponents(render::GpuContext& context, const Vfs& vfs, const race::RaceField& field);
    /// Drops the cars and the course.
    void clear();

    /// The cars of the field, each at the state it is drawn at; the player's only when given.
    /// `fraction` is how far the frame lies between the field's last two ticks.
    void add_cars(std::vector<render::DrawItem>& items, const sim::VehicleState* player,
                  float fraction, const race::RaceField* field) const;

    /// Player two's car, in the player's model; nothing when not given.
    void add_second_car(std::vector<render::DrawItem>& items,
                        const sim::VehicleState* second) const;

    std::string car_folder = "cars/day/";
    std::unique_ptr<race::CourseScene> course_scene;
    std::unique_ptr<CarModel> player_model;
    std::vector<std::shared_ptr<CarModel>> opponent_models;

private:
    std::map<std::string, std::shared_ptr<const Bytes>> file_cache_;
};

}  // namespace trov::race_screen
