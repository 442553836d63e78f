/*
 * Turns the lit lamps of mirrored cars into upright quads of light that face the viewer, for a wet
 * road's reflection. Lamps are placed in view space, and the unlit, the too near and those turned
 * the wrong way are dropped; the rest append four vertices to a shared list. That list is capped
 * at kMostStreaks quads, so cars and lamps that come first win.
 */
#include "race/scene/wet/lamp_streaks.h"

#include <algorithm>

#include "race/scene/common/effect_model.h"

namespace trov::race {
namespace {

constexpr float kTailIntensity = 0.3f;
/// Streaks are drawn this much nearer than their lamps, in front of the mirrored body.
constexpr float kLead = 0.5f;

struct StreakBuilder {
    void add(const ReflectedCar& car) {
        const render::Mat4 to_view = view * car.mirror * car.body;
        for (const CarLampRecord& lamp : car.lamps->head) {
            add(lamp, to_view, 1);
        }
        for (const CarLampRecord& lamp : car.lamps->brake) {
            const bool lit = car.brake > 0 && car.brake_lit;
            // A fading lamp takes the brake strength itself, while any other is fully on or off:
            // with brake 0.4 and brake_lit false, the first gets 0.4 and the second 0.
            add(lamp, to_view, lamp.fade ? car.brake : lit ? 1 : 0);
        }
        for (const CarLampRecord& lamp : car.lamps->tail) {
            add(lamp, to_view, kTailIntensity);
        }
    }

    void add(const CarLampRecord& lamp, const render::Mat4& to_view, float intensity) {
        const Vec3 at = to_view.transform_point(lamp.point);
        // The negated tests reject NaN as well. Past this line at.z is at most -0.5, so the
        // division by it below is never by zero.
        if (!(intensity > 0) || vertices.size() == 4 * kMostStreaks || !(at.z + kLead <= 0)) {
            return;
        }
        const float head_on =
            dot(normalize(to_view.transform_direction(lamp.faces)), normalize(at));
        if (head_on < 0) {
            return;
        }
        Vec3 colour = lamp.color * (intensity * head_on * settings.streak_gain);
        for (int c = 0; c < 3; ++c) {
            colour[c] *= settings.streak_color[c];
        }
        // Scaling along the line of sight keeps the lamp's place on screen while bringing it
        // nearer: at z = -10 the factor is 0.95 and the new z is -9.5.
        const Vec3 centre = at * ((at.z + kLead) / at.z);
        const float half =
            lamp.scale.x * mix(settings.streak_width[1], settings.streak_width[0], head_on);
        const float top = std::min(lamp.point.y, settings.streak_cap);
        const float bottom = -settings.streak_length;

        // The transpose undoes the view's rotation only while the view has no scale; eye supplies
        // the translation.
        const render::Mat4 to_world = render::transpose(view);
        const auto corner = [&](float x, float y, scene::Float2 uv) {
            const Vec3 position = eye + to_world.transform_direction(centre + Vec3{x, y, 0});
            vertices.push_back({scene::to_array(position), scene::to_array(to_world.column(2)), uv,
                                pack_colour(colour)});
        };
        corner(half, top, {0, 0});
        corner(-half, top, {1, 0});
        corner(-half, bottom, {1, 1});
        corner(half, bottom, {0, 1});
    }

    const course::RoadReflectionSettings& settings;
    const render::Mat4& view;
    Vec3 eye;
    std::vector<scene::Vertex>& vertices;
};

}  // namespace

void lamp_streaks(std::span<const ReflectedCar> cars,
                  const course::RoadReflectionSettings& settings, const render::Mat4& view,
                  Vec3 eye, std::vector<scene::Vertex>& out) {
    out.clear();
    out.reserve(4 * kMostStreaks);
    StreakBuilder builder{settings, view, eye, out};
    for (const ReflectedCar& car : cars) {
        if (car.lamps) {
            builder.add(car);
        }
    }
}

std::vector<scene::Vertex> lamp_streaks(std::span<const ReflectedCar> cars,
                                        const course::RoadReflectionSettings& settings,
                                        const render::Mat4& view, Vec3 eye) {
    std::vector<scene::Vertex> vertices;
    lamp_streaks(cars, settings, view, eye, vertices);
    return vertices;
}

}  // namespace trov::race
