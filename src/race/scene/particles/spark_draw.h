#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/bytes/bytes.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

// The exact simulation's sparks as glowing streaks from where each spark was a tick ago to where
// it is now, cooling from yellow to dark red. A short history of each spark's view-space positions
// lets the streak follow frames that fall between ticks. Main thread only; it goes before its
// GPU context.

namespace trov::sim::exact {
struct Sparks;
}

namespace trov::race {

/// A spark's colour at that remaining life, on the console's scale (127 is full); 0 when burnt out.
std::uint32_t spark_colour(float life);

class SparkDraw {
public:
    static constexpr std::size_t kSlots = 128;
    static constexpr std::size_t kSamples = 8;

    struct Trail {
        std::int32_t id = 0;  ///< The serial of the spark it follows.
        std::size_t count = 0;
        std::array<double, kSamples> time{};  ///< In ticks, the oldest first.
        std::array<Vec3, kSamples> position{};

        void add(double at, Vec3 where);
        /// Where the trail was `at`, between two samples, or between the newest one and `head`.
        Vec3 at(double when, Vec3 head, double head_time) const;
    };

    /// From "race/particle.img", whose first picture is the spark. False without it.
    bool load(render::GpuContext& context, ByteSpan pictures);
    void clear();
    /// `fraction` is how far the frame lies between the last two ticks; `reset` after the shown
    /// race has changed.
    void add_items(std::vector<render::DrawItem>& items, const sim::exact::Sparks& pool,
                   const render::Mat4& view, float fraction, bool reset);

    std::array<Trail, kSlots> trails{};
    double last_time = -1;
    std::vector<scene::Vertex> vertices;
    std::unique_ptr<render::GpuModel> model;

private:
    /// The tail of the streak, or nothing when no streak is drawn this frame.
    std::optional<Vec3> follow(Trail& trail, double now, Vec3 head) const;
    void write_quad(std::size_t quad, Vec3 tail, Vec3 head, float width, std::uint32_t colour,
                    const render::Mat4& view);
};

}  // namespace trov::race
