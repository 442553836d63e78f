#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "race/scene/car/car_visual.h"
#include "render/draw/draw_item.h"

namespace trov::render {
struct DrawOptions;
}

namespace trov::course {
struct Road;
}

namespace trov::race {
struct CoursePointLights;
struct SunParams;
}  // namespace trov::race

namespace trov::race_screen {

/// How the course lights each car of one view. By day the shade painted into the road under the
/// wheels dims the car's light and its sun shadow; on a course lit by its lamps the four nearest
/// lamps light the car and each casts a shadow away from itself. Main thread only.
class CarLighting {
public:
    /// What the looks are made from; every pointer may be null, which leaves plain daylight.
    struct Sources {
        const race::SunParams* sun = nullptr;
        const course::Road* road = nullptr;
        const race::CoursePointLights* lamps = nullptr;
        bool debug = false;  ///< Logs the shade under the player's car now and then.
    };

    /// For a new view: the light records of the last one are dropped. `options` holds the
    /// view's own lights, which shaded cars are dimmed from.
    void begin_view(const Sources& sources, const render::DrawOptions& options);
    /// Fills the light of car `car` (0 and 1 the players, 2 + n opponent n) into its look. The
    /// look may point at a record of this object until the next `begin_view`.
    void light(race::CarLook& look, const sim::VehicleState& state, int car);
    /// The road lamp under the car's first wheel, which the lamp queries start from.
    std::uint32_t lamp_index(const sim::VehicleState& state, int car);

    /// For a new race.
    void clear() { shade_index_.clear(); }

private:
    void daylight(race::CarLook& look, const sim::VehicleState& state, int car);
    void log_shade(float sunlit, float light, Vec3 colour, float strength);
    void lamplight(race::CarLook& look, const sim::VehicleState& state, int car);

    Sources sources_;
    render::ItemLights view_lights_;
    /// The next record of this view, over one that an earlier view made.
    render::ItemLights& next_record(const render::ItemLights& lights);

    std::deque<render::ItemLights> records_;  ///< A deque, so looks may point into it.
    std::size_t records_used_ = 0;            ///< By this view; the rest are reused for their room.
    std::vector<std::uint32_t> shade_index_;
    std::uint64_t shade_logs_ = 0;  ///< The player's car's daylight looks, for the debug line.
};

/// The lights of a view's options as one item's record.
render::ItemLights lights_of_options(const render::DrawOptions& options);

}  // namespace trov::race_screen
