#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/bytes/bytes.h"
#include "race/scene/pylons/pylon_contacts.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

namespace trov::race {

/// The traffic pylons of a course, which cars knock about. They are outside the exact simulation
/// and never affect a car. Main thread only; it goes before its context.
class Pylons {
public:
    using Body = PylonBody;
    using Car = PylonCar;

    struct Type : PylonShape {
        std::unique_ptr<render::GpuModel> model;
        std::unique_ptr<render::GpuModel> shadow;
        scene::Model shadow_source;
    };

    struct Record {
        std::int32_t type = 0;
        Vec3 position;
        Vec3 angles;
    };

    /// Never throws. Without a context there is only the physics. False when the course has none.
    bool load(render::GpuContext* gpu, ByteSpan course_file);
    void set_shadow(Vec3 colour, float strength);

    /// Stands every pylon on its place. There are no bodies before the first call.
    void reset(const sim::TrackQuery& track);
    /// One tick. Bit i of the result is set when car i, of the first 32, hit a pylon.
    std::uint32_t step(const sim::TrackQuery& track, std::span<const Car> cars, double dt,
                       std::span<const track::WallLine> walls);

    void add_items(std::vector<render::DrawItem>& items, Vec3 eye, Vec3 light) const;

    render::GpuContext* context = nullptr;
    std::vector<Type> types;
    std::vector<Record> records;
    std::vector<Body> bodies;

private:
    void read_types(ByteSpan block);
    void read_records(ByteSpan road_block);
    void build_models(Type& type, ByteSpan bytes) const;
};

}  // namespace trov::race
